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
# the screens' remembered choices go to a settings file of the test's own
export TALIX_CONFIG=$out/confirma_compra.conf
launcher() {
  TALIX_DB_SERVER="$(cat "$TALIX_TEST_STATE")/socket" TALIX_DB_NAME=$db TALIX_LOGIN_USER=$TALIX_DEMO_USER \
    "$TALIX_BINARY_DIR/bin/talix-launcher" "$@"
}
# the password comes through a descriptor, as scripts/run hands it, and never shows in the
# launcher's environment or command line while it runs
# (a plain command, so that $! is the launcher itself)
TALIX_DB_SERVER="$(cat "$TALIX_TEST_STATE")/socket" TALIX_DB_NAME=$db TALIX_LOGIN_USER=$TALIX_DEMO_USER \
  "$TALIX_BINARY_DIR/bin/talix-launcher" --password-fd 3 --screenshots "$out" \
  > "$out/launcher.log" 2>&1 3<<<"$TALIX_DEMO_PASSWORD" &
pid=$!
looked=0
while kill -0 "$pid" 2>/dev/null; do
  if env_now=$(tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null) &&
     args_now=$(tr '\0' '\n' < "/proc/$pid/cmdline" 2>/dev/null) &&
     grep -q 'talix-launcher$' <<<"$args_now"; then
    looked=$((looked + 1))
    if grep -q 'PASSWORD' <<<"$env_now" || grep -qxF "$TALIX_DEMO_PASSWORD" <<<"$args_now"; then
      kill "$pid"; echo "the password is readable in the launcher's process"; exit 1
    fi
  fi
  sleep 0.2
done
wait "$pid" || { cat "$out/launcher.log"; echo "the launcher failed"; exit 1; }
[ "$looked" -gt 0 ] || { echo "the launcher ended before it could be looked at"; exit 1; }

for png in 01-confirmacao-pendentes 02-login-confirmacao 03-redirecionar-pesquisa 04-erro-servidor \
           05-detalhe-geral 06-detalhe-anexos 12-detalhe-historico 07-historico-decisoes 13-ausencias \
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
# a wrong password is refused with a clear message and nothing is loaded; so is no password
if launcher --password-fd 3 --screenshots "$out/x" > "$out/wrong.log" 2>&1 3<<<"wrong"; then
  echo "a wrong password was accepted"; exit 1
fi
grep -q "password authentication failed" "$out/wrong.log" || { cat "$out/wrong.log"; exit 1; }
if launcher --password-fd 3 --screenshots "$out/x" > "$out/empty.log" 2>&1 3</dev/null; then
  echo "an empty descriptor was accepted"; exit 1
fi
grep -q "nenhuma senha" "$out/empty.log" || { cat "$out/empty.log"; exit 1; }
echo "tour ok"
