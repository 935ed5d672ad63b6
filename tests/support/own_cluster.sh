#!/usr/bin/env bash
# A PostgreSQL cluster of one test's own, for tests that stop and start the server (the shared
# test cluster serves every other test at the same time).
#   own_cluster.sh create DIR   a new cluster with the test roles and the database talix
#                               (server objects and demo data), started
#   own_cluster.sh stop DIR | start DIR | remove DIR
set -euo pipefail
ROOT=${TALIX_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
. "$ROOT/scripts/lib/pgcluster.sh"
. "$ROOT/scripts/lib/server.sh"

cmd=${1:-}; dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: own_cluster.sh create|stop|start|remove DIR" >&2; exit 2; }

case "$cmd" in
  create)
    TALIX_PG_FSYNC=off cluster_init "$dir"
    cluster_start "$dir"
    cluster_psql "$dir" -q -v ON_ERROR_STOP=1 -d postgres -f "$ROOT/tests/support/roles.sql" >/dev/null
    server_load "$dir" talix schema demo
    ;;
  stop) cluster_stop "$dir" ;;
  start) cluster_start "$dir" ;;
  remove)
    cluster_stop "$dir" || true
    case "$dir" in /tmp/talix-own.*) rm -rf "$dir" ;; esac
    ;;
  *) echo "unknown command $cmd" >&2; exit 2 ;;
esac
