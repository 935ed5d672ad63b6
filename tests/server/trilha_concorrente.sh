#!/usr/bin/env bash
# The trail with several server sessions at once: each session's comment reaches only its own
# decisions, and two approvers racing on one request leave one decision in the trail, the
# other finding the request already decided.
set -euo pipefail
db_prefix=t_trilha
. "$(dirname "${BASH_SOURCE[0]}")/psql_sessions.sh"

admin "INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa Um');
       INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, quantidade)
       SELECT 2024, n, 1, 1 FROM generate_series(1, 3) n;" >/dev/null
trail="SELECT coalesce(string_agg(acao || ' ' || usuario || ' ' || coalesce(comentario, '-'), ' | ' ORDER BY id_decisao), '')
         FROM talix_mat.solicitacao_compra_decisao WHERE numero_solicitacao ="
decide() { # decide VALUE NUMBER: the pending window's guarded statement
  echo "UPDATE talix_mat.solicitacao_compra SET aprovado = '$1', autorizante = session_user, data_aprovacao = current_date
         WHERE ano_solicitacao = 2024 AND numero_solicitacao = $2 AND aprovado = 'P' AND usuario_redirecionamento IS NULL;"
}

open a APROVADOR
open b APROVADOR2

# Two sessions with a comment each, their transactions interleaved.
ask a "BEGIN; SELECT set_config('talix.comentario_decisao', 'comentário de a', true);" >/dev/null
ask b "BEGIN; SELECT set_config('talix.comentario_decisao', 'comentário de b', true);" >/dev/null
ask a "$(decide S 1)"
ask b "$(decide N 2)"
ask a "COMMIT;"
ask b "COMMIT;"
expect "trail of a's decision" "$(admin "$trail 1")" "aprovada APROVADOR comentário de a"
expect "trail of b's decision" "$(admin "$trail 2")" "não aprovada APROVADOR2 comentário de b"

# Two approvers on one request: b waits for a's lock, then finds it decided and changes nothing.
ask a "BEGIN; SELECT set_config('talix.comentario_decisao', 'primeiro', true);" >/dev/null
ask a "WITH u AS ($(decide S 3 | sed 's/;$//') RETURNING 1) SELECT count(*) FROM u;" >"$tmp/a.count"
before=$(wc -l <"$tmp/b.out")
send b "BEGIN; SELECT set_config('talix.comentario_decisao', 'segundo', true);
        WITH u AS ($(decide N 3 | sed 's/;$//') RETURNING 1) SELECT count(*) FROM u; COMMIT;" "--b-fim--"
sleep 0.5
expect "b waits for a" "$(admin "SELECT count(*) FROM pg_locks l JOIN pg_stat_activity s ON s.pid = l.pid
                                 WHERE NOT l.granted AND s.usename = 'APROVADOR2'")" 1
ask a "COMMIT;"
expect "rows a decided" "$(cat "$tmp/a.count")" 1
expect "rows b decided" "$(answer b --b-fim-- "$before" | tail -n 1)" 0
expect "trail of the raced request" "$(admin "$trail 3")" "aprovada APROVADOR primeiro"
expect "decision of the raced request" "$(admin "SELECT aprovado || autorizante FROM talix_mat.solicitacao_compra WHERE numero_solicitacao = 3")" "SAPROVADOR"

# After the commits neither session carries a comment into its next decision.
ask a "UPDATE talix_mat.solicitacao_compra SET aprovado = 'N' WHERE numero_solicitacao = 1;"
ask b "UPDATE talix_mat.solicitacao_compra SET aprovado = 'S' WHERE numero_solicitacao = 2;"
expect "comments after the commits" \
  "$(admin "SELECT count(*) FROM talix_mat.solicitacao_compra_decisao WHERE comentario IS NULL")" 2
echo "trail with concurrent sessions checked"
