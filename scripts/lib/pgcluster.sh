# Private PostgreSQL clusters: socket-only, scram-sha-256, run as the caller or, for root,
# as the postgres user (the server refuses to run as root).
# A cluster lives in one folder: data/, socket/, log, admin.pass (the superuser's password).

. "$(dirname "${BASH_SOURCE[0]}")/pgenv.sh"

pg_bindir() {
  local d
  for d in /usr/lib/postgresql/15/bin $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -Vr); do
    [ -x "$d/pg_ctl" ] && { echo "$d"; return 0; }
  done
  echo "PostgreSQL server binaries not found: run scripts/setup" >&2
  return 1
}

# Runs a command as the user that owns the server.
as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

cluster_socket() { echo "$1/socket"; }

cluster_running() {
  local dir=$1 bin
  bin=$(pg_bindir) || return 1
  [ -f "$dir/data/PG_VERSION" ] && as_server "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1
}

# cluster_init DIR: creates the cluster unless it exists. Prints nothing on reuse.
cluster_init() {
  local dir=$1 bin pwtmp
  bin=$(pg_bindir) || return 1
  [ -f "$dir/data/PG_VERSION" ] && return 0
  mkdir -p "$dir"
  chmod 755 "$dir"
  if [ ! -s "$dir/admin.pass" ]; then
    (umask 077; head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24 > "$dir/admin.pass")
  fi
  mkdir -p "$dir/socket"
  pwtmp=$(mktemp)
  cp "$dir/admin.pass" "$pwtmp"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$dir/socket" "$pwtmp"
    install -d -o postgres -m 700 "$dir/data"
  fi
  as_server "$bin/initdb" -D "$dir/data" -U postgres -E UTF8 --locale=C.UTF-8 \
    --auth-local=scram-sha-256 --auth-host=scram-sha-256 --pwfile="$pwtmp" >"$dir/initdb.log" 2>&1 || {
    rm -f "$pwtmp"; cat "$dir/initdb.log" >&2; return 1; }
  rm -f "$pwtmp"
  (umask 077; printf '*:*:*:postgres:%s\n' "$(cat "$dir/admin.pass")" > "$dir/pgpass")
  cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir/socket'
unix_socket_permissions = 0777
fsync = ${TALIX_PG_FSYNC:-on}
synchronous_commit = on
shared_buffers = 256MB
work_mem = 16MB
maintenance_work_mem = 256MB
max_connections = 200
CONF
}

cluster_start() {
  local dir=$1 bin
  bin=$(pg_bindir) || return 1
  cluster_running "$dir" && return 0
  touch "$dir/log"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir/log"
  as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w -t 60 start >/dev/null || {
    tail -n 20 "$dir/log" >&2; return 1; }
}

cluster_stop() {
  local dir=$1 bin
  bin=$(pg_bindir) || return 1
  cluster_running "$dir" || return 0
  as_server "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
}

# cluster_psql DIR [psql args]: psql as the cluster's superuser over the socket.
cluster_psql() {
  local dir=$1; shift
  PGPASSFILE="$dir/pgpass" psql -X -h "$dir/socket" -U postgres "$@"
}
