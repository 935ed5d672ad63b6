#!/usr/bin/env bash
# The demo database's script logs in to its own cluster whatever libpq settings the user's
# shell exports: a PGPASSWORD, a password file, another host, port, user, database, service
# or options. A second start reuses the database it loaded the first time.
set -euo pipefail
: "${TALIX_SOURCE_DIR:?}"
db_dir=$(mktemp -d /tmp/talix-pgenv.XXXXXX)
work=$(mktemp -d)
export TALIX_DB_DIR=$db_dir
cleanup() {
  env -u PGPASSWORD bash "$TALIX_SOURCE_DIR/scripts/db" stop >/dev/null 2>&1 || true
  case "$db_dir" in /tmp/talix-pgenv.*) rm -rf "$db_dir" ;; esac
  rm -rf "$work"
}
trap cleanup EXIT
db() { bash "$TALIX_SOURCE_DIR/scripts/db" "$@"; }

hostile() {
  (umask 077; printf '*:*:*:*:errada\n' > "$work/pgpass")
  printf '[nenhum]\nhost=/nao/existe\nport=1\n' > "$work/pg_service.conf"
  env PGPASSWORD=errada PGPASSFILE="$work/pgpass" PGHOST=/nao/existe PGPORT=1 PGUSER=NINGUEM \
      PGDATABASE=nada PGSERVICEFILE="$work/pg_service.conf" PGSERVICE=nenhum \
      PGOPTIONS='-c search_path=nada' PGCONNECT_TIMEOUT=1 "$@"
}

for run in first second; do
  if ! hostile bash "$TALIX_SOURCE_DIR/scripts/db" start > "$work/$run.log" 2>&1; then
    cat "$work/$run.log"; echo "scripts/db start failed ($run run) with the user's PG settings"; exit 1
  fi
done
grep -q "Loading the server objects" "$work/first.log" || { cat "$work/first.log"; echo "the first start loaded nothing"; exit 1; }
if grep -q "Loading the server objects" "$work/second.log"; then
  cat "$work/second.log"; echo "the second start loaded the demo data again"; exit 1
fi
hostile bash "$TALIX_SOURCE_DIR/scripts/db" status > "$work/status.log" 2>&1 ||
  { cat "$work/status.log"; echo "scripts/db status failed"; exit 1; }
n=$(hostile bash "$TALIX_SOURCE_DIR/scripts/db" psql -At -c "SELECT count(*) FROM talix_mat.solicitacao_compra")
[ "$n" -gt 0 ] || { echo "psql through scripts/db read no requests: $n"; exit 1; }

# a cluster that cannot be asked is told as such, never taken for one without the database
db stop >/dev/null
cp -p "$db_dir/pgpass" "$work/pgpass.admin"
printf '*:*:*:postgres:errada\n' > "$db_dir/pgpass"
if out=$(bash "$TALIX_SOURCE_DIR/scripts/db" start 2>&1); then
  echo "a start that could not log in succeeded: $out"; exit 1
fi
cp -p "$work/pgpass.admin" "$db_dir/pgpass"
if grep -q "Loading the server objects" <<<"$out"; then
  echo "a start that could not log in tried to load the demo data again: $out"; exit 1
fi
echo "pg environment ok"
