#!/usr/bin/env bash
# The server checks ERP users' passwords: the right one opens a session, a wrong one does not.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=${TALIX_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
: "${TALIX_TEST_STATE:?TALIX_TEST_STATE must name the test cluster state file}"
socket="$(cat "$TALIX_TEST_STATE")/socket"
db="t_login_$$"
tmp=$(mktemp -d)
trap '"$root/scripts/testdb" drop "$TALIX_TEST_STATE" "$db" || true; rm -rf "$tmp"' EXIT

"$root/scripts/testdb" clone "$TALIX_TEST_STATE" talix_demo_tpl "$db"

# login USER PASSWORD: prints the session user, or fails with the server's message on stderr.
login() {
  (umask 077; printf '*:*:*:%s:%s\n' "$1" "$2" > "$tmp/pgpass")
  PGPASSFILE="$tmp/pgpass" psql -X -At -w -h "$socket" -U "$1" -d "$db" -c 'SELECT session_user'
}

fail=0
check_ok() {
  local got
  if got=$(login "$1" "$2" 2>"$tmp/err") && [ "$got" = "$1" ]; then return; fi
  echo "login $1 with the right password: expected session user $1, got '${got:-}' $(cat "$tmp/err")" >&2
  fail=1
}
check_refused() {
  if login "$1" "$2" >/dev/null 2>"$tmp/err"; then
    echo "login $1 with a wrong password: expected refusal, got a session" >&2
    fail=1
  elif ! grep -q 'password authentication failed' "$tmp/err"; then
    echo "login $1 with a wrong password: expected 'password authentication failed', got: $(cat "$tmp/err")" >&2
    fail=1
  fi
}

check_ok APROVADOR senha
check_refused APROVADOR wrong
check_ok ASOUZA talix          # demo users share the demo password, in lower case
check_refused ASOUZA TALIX
exit $fail
