# Sourced by the tests that hold several server sessions open at once. The caller sets
# `db_prefix` first; this gives it its own clone of the test template as `$db`, a password file
# for APROVADOR and APROVADOR2, and:
#   open NAME USER        a psql session that stays open, fed through a FIFO
#   send NAME SQL MARKER  hands SQL to the session without waiting for it
#   answer NAME MARKER LINE  waits for MARKER, prints what the session wrote after LINE
#   ask NAME SQL          runs SQL in the session and prints its output
#   close NAME            ends the session
#   admin SQL             runs SQL as the cluster's administrator
#   expect WHAT GOT WANTED
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=${TALIX_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
: "${TALIX_TEST_STATE:?TALIX_TEST_STATE must name the test cluster state file}"
: "${db_prefix:?db_prefix must be set before sourcing psql_sessions.sh}"
socket="$(cat "$TALIX_TEST_STATE")/socket"
db="${db_prefix}_$$"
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

send() { printf '%s\n\\echo %s\n' "$2" "$3" >&"${fd_of[$1]}"; }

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
