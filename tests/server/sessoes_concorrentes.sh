#!/usr/bin/env bash
# Two ERP users in two server sessions at once: each session sees and changes only its own rows
# of the session-private tables, and a new session finds nothing of one that has ended.
set -euo pipefail
db_prefix=t_sessoes
. "$(dirname "${BASH_SOURCE[0]}")/psql_sessions.sh"

rows="SELECT coalesce(string_agg(name || '=' || c_value, ',' ORDER BY n_value), '-') FROM talix.talix_session;"

open a APROVADOR
open b APROVADOR2
expect "session user of a" "$(ask a 'SELECT session_user;')" APROVADOR
expect "session user of b" "$(ask b 'SELECT session_user;')" APROVADOR2

ask a "INSERT INTO talix.talix_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1), ('*BDE*SERVER NAME', 'talix', 2);"
ask b "INSERT INTO talix.talix_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1);"
expect "rows of a" "$(ask a "$rows")" "*BDE*LANGUAGE=2,*BDE*SERVER NAME=talix"
expect "rows of b" "$(ask b "$rows")" "*BDE*LANGUAGE=3"

expect "rows b updates" "$(ask b "WITH u AS (UPDATE talix.talix_session SET c_value = 'x' RETURNING 1) SELECT count(*) FROM u;")" 1
expect "rows b deletes" "$(ask b "WITH d AS (DELETE FROM talix.talix_session WHERE name LIKE '*BDE*%' RETURNING 1) SELECT count(*) FROM d;")" 1
expect "rows of a after b's update and delete" "$(ask a "$rows")" "*BDE*LANGUAGE=2,*BDE*SERVER NAME=talix"

# The same user in another session is another session.
open c APROVADOR
expect "rows of a second session of APROVADOR" "$(ask c "$rows")" "-"

ask a "SELECT pkg_inconsistencia_contabil.registra_inconsistencia(1, current_date, 1, 'ENTRADA', 'NF 1', 'Sem conta');" >/dev/null
expect "inconsistencies seen by the other session" \
  "$(ask c 'SELECT count(*) FROM talix_fis.inconsistencia_contabil_sessao;')" 0
expect "inconsistencies of the session" "$(ask a 'SELECT count(*) FROM talix_fis.inconsistencia_contabil_sessao;')" 1

# The report's work table too: another session's report lists none of a's rows, and its
# clean-up leaves them where they are.
work='SELECT count(*) FROM talix_fis.inconsistencia_contabilizacao;'
ask a "SELECT pkg_inconsistencia_contabil.grava_inconsistencia();" >/dev/null
ask c "SELECT pkg_inconsistencia_contabil.registra_inconsistencia(2, current_date, 7, 'SAÍDA', 'REQ 7', 'Sem conta');
       SELECT pkg_inconsistencia_contabil.grava_inconsistencia();" >/dev/null
expect "work table of a" "$(ask a "$work")" 1
expect "work table of c" "$(ask c "SELECT string_agg(documento, ',') FROM talix_fis.inconsistencia_contabilizacao;")" "REQ 7"
ask c "SELECT pkg_inconsistencia_contabil.zera_inconsistencia(); DELETE FROM talix_fis.inconsistencia_contabilizacao;" >/dev/null
expect "work table of c after its clean-up" "$(ask c "$work")" 0
expect "work table of a after c's clean-up" "$(ask a "SELECT string_agg(documento, ',') FROM talix_fis.inconsistencia_contabilizacao;")" "NF 1"

# a ends; its rows stay on the server until the next insert, but no session sees them.
close a
expect "rows left by a" "$(admin 'SELECT count(*) FROM talix.talix_session;')" 2
open d APROVADOR
expect "rows seen by a new session of APROVADOR" "$(ask d "$rows")" "-"
ask d "INSERT INTO talix.talix_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1);"
expect "rows on the server after the next insert" "$(admin 'SELECT count(*) FROM talix.talix_session;')" 1
expect "rows of d" "$(ask d "$rows")" "*BDE*LANGUAGE=1"

close b; close c; close d
echo "session privacy checked"
