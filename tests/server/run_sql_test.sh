#!/usr/bin/env bash
# Runs one SQL test file in a database cloned for it from a template of the test cluster.
#   run_sql_test.sh FILE [TEMPLATE]      (TEMPLATE: talix_tpl, the default, or talix_demo_tpl)
# The file runs as the cluster's superuser, after asserts.sql, with ON_ERROR_STOP: a failed
# assertion raises an error and fails the test.
set -euo pipefail
file=$1
template=${2:-talix_tpl}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=${TALIX_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
: "${TALIX_TEST_STATE:?TALIX_TEST_STATE must name the test cluster state file}"

db="t_$(basename "$file" .sql)_$$"
"$root/scripts/testdb" clone "$TALIX_TEST_STATE" "$template" "$db"
trap '"$root/scripts/testdb" drop "$TALIX_TEST_STATE" "$db"' EXIT

"$root/scripts/testdb" psql "$TALIX_TEST_STATE" -X -q -v ON_ERROR_STOP=1 -o /dev/null -d "$db" \
  -f "$here/asserts.sql" -f "$file"
