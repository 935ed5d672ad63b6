#!/usr/bin/env bash
# The launcher as a user runs it headless: it logs in as the demo approver, loads the module,
# walks the screens, saves them as PNG files and leaves the requests exactly as they were.
set -euo pipefail
: "${TALIX_TEST_STATE:?}" "${TALIX_SOURCE_DIR:?}" "${TALIX_BINARY_DIR:?}"
testdb() { bash "$TALIX_SOURCE_DIR/scripts/testdb" "$@"; }
db=t_launcher_$$
out=$(mktemp -d)
trap 'testdb drop "$TALIX_TEST_STATE" "$db"; rm -rf "$out"' EXIT
testdb clone "$TALIX_TEST_STATE" talix_demo_tpl "$db"

snapshot() {
  testdb psql "$TALIX_TEST_STATE" -At -d "$db" -c \
    "SELECT md5(string_agg(ano_solicitacao || '/' || numero_solicitacao || ':' || coalesce(aprovado, '-') || ':' ||
                           coalesce(autorizante, '-') || ':' || coalesce(usuario_redirecionamento, '-'), ','
                           ORDER BY ano_solicitacao, numero_solicitacao))
       FROM talix_mat.solicitacao_compra"
}
before=$(snapshot)

. "$TALIX_SOURCE_DIR/server/demo/credentials.env"
TALIX_DB_SERVER="$(cat "$TALIX_TEST_STATE")/socket" TALIX_DB_NAME=$db \
TALIX_LOGIN_USER=$TALIX_DEMO_USER TALIX_LOGIN_PASSWORD=$TALIX_DEMO_PASSWORD \
  "$TALIX_BINARY_DIR/bin/talix-launcher" --screenshots "$out" > "$out/launcher.log" 2>&1 || {
  cat "$out/launcher.log"; echo "the launcher failed"; exit 1; }

for png in 01-confirmacao-pendentes 02-login-confirmacao 03-redirecionar-pesquisa 04-erro-servidor \
           05-detalhe-geral 06-detalhe-anexos 07-historico-decisoes \
           08-solicitacoes-lista 09-filtro 10-solicitacoes-filtradas 11-listagem-solicitacoes; do
  f=$out/$png.png
  [ -s "$f" ] || { cat "$out/launcher.log"; echo "missing $f"; exit 1; }
  head -c 8 "$f" | od -An -tx1 | grep -q '89 50 4e 47' || { echo "$f is not a PNG"; exit 1; }
done

# the listing page came from the PDF the list's report wrote
head -c 5 "$out/11-listagem-solicitacoes.pdf" | grep -q '%PDF-' || { echo "no listing PDF"; exit 1; }

after=$(snapshot)
[ "$before" = "$after" ] || { echo "the tour changed requests"; exit 1; }
# the session rows the launcher left were taken over by the module
left=$(testdb psql "$TALIX_TEST_STATE" -At -d "$db" -c "SELECT count(*) FROM talix.talix_session")
[ "$left" = 0 ] || { echo "session rows left behind: $left"; exit 1; }
# a wrong password is refused with a clear message and nothing is loaded
if TALIX_DB_SERVER="$(cat "$TALIX_TEST_STATE")/socket" TALIX_DB_NAME=$db TALIX_LOGIN_USER=$TALIX_DEMO_USER \
   TALIX_LOGIN_PASSWORD=wrong "$TALIX_BINARY_DIR/bin/talix-launcher" --screenshots "$out/x" > "$out/wrong.log" 2>&1; then
  echo "a wrong password was accepted"; exit 1
fi
grep -q "password authentication failed" "$out/wrong.log" || { cat "$out/wrong.log"; exit 1; }
echo "tour ok"
