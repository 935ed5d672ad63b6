#!/usr/bin/env bash
# The trail with several server sessions at once: each session's comment reaches only its own
# decisions, and two approvers racing on one request leave one decision in the trail, the
# other finding the request already decided.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=${TALIX_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
: "${TALIX_TEST_STATE:?TALIX_TEST_STATE must name the test cluster state file}"
socket="$(cat "$TALIX_TEST_STATE")/socket"
db="t_trilha_$$"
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
    for fd in "${fd_of[@]}"; do eval "exec $fd>&-"; done
    exec psql -X -q -At -w -v ON_ERROR_STOP=1 -h "$socket" -U "$user" -d "$db" \
      <"$tmp/$name.in" >"$tmp/$name.out" 2>"$tmp/$name.err"
  ) &
  pid_of[$name]=$!
  exec {fd}>"$tmp/$name.in"
  fd_of[$name]=$fd
}

# send NAME SQL MARKER: hands SQL to the session without waiting for it.
send() { printf '%s\n\\echo %s\n' "$2" "$3" >&"${fd_of[$1]}"; }

# answer NAME MARKER LINE: waits for the session to reach MARKER, prints what came after LINE.
answer() {
  local name=$1 marker=$2 before=$3 i
  for ((i = 0; i < 200; i++)); do
    grep -qx -- "$marker" "$tmp/$name.out" && break
    if ! kill -0 "${pid_of[$name]}" 2>/dev/null; then
      echo "session $name ended: $(cat "$tmp/$name.err")" >&2; exit 1
    fi
    sleep 0.1
  done
  grep -qx -- "$marker" "$tmp/$name.out" || { echo "session $name did not answer" >&2; exit 1; }
  tail -n +"$((before + 1))" "$tmp/$name.out" | { grep -vx -- "$marker" || true; }
}

ask() {
  local marker="--fim-$RANDOM$RANDOM--" before
  before=$(wc -l <"$tmp/$1.out")
  send "$1" "$2" "$marker"
  answer "$1" "$marker" "$before"
}

admin() { "$root/scripts/testdb" psql "$TALIX_TEST_STATE" -At -d "$db" -c "$1"; }

expect() {
  if [ "$2" != "$3" ]; then
    printf '%s: expected "%s", got "%s"\n' "$1" "$3" "$2" >&2
    exit 1
  fi
}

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
