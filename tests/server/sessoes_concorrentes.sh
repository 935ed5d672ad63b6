#!/usr/bin/env bash
# Two ERP users in two server sessions at once: each session sees and changes only its own rows
# of the session-private tables, and a new session finds nothing of one that has ended.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=${TALIX_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
: "${TALIX_TEST_STATE:?TALIX_TEST_STATE must name the test cluster state file}"
socket="$(cat "$TALIX_TEST_STATE")/socket"
db="t_sessoes_$$"
tmp=$(mktemp -d)
declare -A fd_of pid_of

cleanup() {
  local s
  for s in "${!fd_of[@]}"; do eval "exec ${fd_of[$s]}>&-" 2>/dev/null || true; done
  for s in "${!pid_of[@]}"; do kill "${pid_of[$s]}" 2>/dev/null || true; done
  "$root/scripts/testdb" drop "$TALIX_TEST_STATE" "$db" || true
  rm -rf "$tmp"
}
trap cleanup EXIT

"$root/scripts/testdb" clone "$TALIX_TEST_STATE" talix_tpl "$db"
(umask 077; printf '*:*:*:APROVADOR:senha\n*:*:*:APROVADOR2:senha\n' > "$tmp/pgpass")
export PGPASSFILE="$tmp/pgpass"

# open NAME USER: a psql session that stays open, fed through a FIFO.
open() {
  local name=$1 user=$2 fd
  mkfifo "$tmp/$name.in"
  (
    # the other sessions' FIFOs stay with the test only, or closing one would not end its psql
    for fd in "${fd_of[@]}"; do eval "exec $fd>&-"; done
    exec psql -X -q -At -w -v ON_ERROR_STOP=1 -h "$socket" -U "$user" -d "$db" \
      <"$tmp/$name.in" >"$tmp/$name.out" 2>"$tmp/$name.err"
  ) &
  pid_of[$name]=$!
  exec {fd}>"$tmp/$name.in"
  fd_of[$name]=$fd
}

# ask NAME SQL: runs SQL in the session and prints its output.
ask() {
  local name=$1 sql=$2 marker="--fim-$RANDOM$RANDOM--" before i
  before=$(wc -l <"$tmp/$name.out")
  printf '%s\n\\echo %s\n' "$sql" "$marker" >&"${fd_of[$name]}"
  for ((i = 0; i < 200; i++)); do
    grep -qx -- "$marker" "$tmp/$name.out" && break
    if ! kill -0 "${pid_of[$name]}" 2>/dev/null; then
      echo "session $name ended: $(cat "$tmp/$name.err")" >&2; exit 1
    fi
    sleep 0.1
  done
  grep -qx -- "$marker" "$tmp/$name.out" || { echo "session $name did not answer: $sql" >&2; exit 1; }
  tail -n +"$((before + 1))" "$tmp/$name.out" | { grep -vx -- "$marker" || true; }
}

close() {
  local name=$1
  eval "exec ${fd_of[$name]}>&-"
  unset "fd_of[$name]"
  wait "${pid_of[$name]}"
  unset "pid_of[$name]"
}

admin() { "$root/scripts/testdb" psql "$TALIX_TEST_STATE" -At -d "$db" -c "$1"; }

expect() {
  if [ "$2" != "$3" ]; then
    printf '%s: expected "%s", got "%s"\n' "$1" "$3" "$2" >&2
    exit 1
  fi
}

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
