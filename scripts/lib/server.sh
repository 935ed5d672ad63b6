# Loading the ERP's server objects into a database of a private cluster.
# Needs pgcluster.sh and ROOT (the repository's top folder).

# server_migrate DIR DB [talix-dbsetup arguments]: creates or upgrades the server objects of DB.
server_migrate() {
  local dir=$1 db=$2; shift 2
  PGPASSFILE="$dir/pgpass" bash "$ROOT/server/talix-dbsetup" migrate "$@" \
    -h "$dir/socket" -U postgres -d "$db"
}

# server_load DIR DB PART...: creates DB and loads each PART in turn: schema (the server
# objects, through talix-dbsetup), then the SQL files of the others (demo, scale: folders
# under server/) in name order, in one psql session.
server_load() {
  local dir=$1 db=$2; shift 2
  local args=() part f objects=
  for part in "$@"; do
    if [ "$part" = schema ]; then objects=1; continue; fi
    for f in "$ROOT/server/$part"/*.sql; do
      [ -e "$f" ] && args+=(-f "$f")
    done
  done
  cluster_psql "$dir" -q -v ON_ERROR_STOP=1 -d postgres -c "CREATE DATABASE \"$db\"" >/dev/null
  if [ -n "$objects" ]; then server_migrate "$dir" "$db" >/dev/null; fi
  if [ ${#args[@]} -gt 0 ]; then
    cluster_psql "$dir" -q -v ON_ERROR_STOP=1 -d "$db" "${args[@]}" </dev/null >/dev/null
  fi
}

# Fails the script when the cluster cannot be asked: an unanswered question is no "absent".
server_db_exists() {
  local dir=$1 db=$2 found
  found=$(cluster_psql "$dir" -At -d postgres -c "SELECT 1 FROM pg_database WHERE datname = '$db'") || {
    echo "cannot ask the cluster in $dir whether database $db exists" >&2
    exit 1
  }
  [ "$found" = 1 ]
}
