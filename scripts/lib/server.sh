# Loading the ERP's server objects into a database of a private cluster.
# Needs pgcluster.sh and ROOT (the repository's top folder).

# server_load DIR DB PART...: creates DB and runs the SQL files of each PART
# (schema, demo, scale: folders under server/) in name order, in one psql session.
server_load() {
  local dir=$1 db=$2; shift 2
  local args=() part f
  for part in "$@"; do
    for f in "$ROOT/server/$part"/*.sql; do
      [ -e "$f" ] && args+=(-f "$f")
    done
  done
  cluster_psql "$dir" -q -v ON_ERROR_STOP=1 -d postgres -c "CREATE DATABASE \"$db\"" >/dev/null
  cluster_psql "$dir" -q -v ON_ERROR_STOP=1 -d "$db" "${args[@]}" </dev/null >/dev/null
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
