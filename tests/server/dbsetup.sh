#!/usr/bin/env bash
# talix-dbsetup on databases of the test cluster: a database created from scratch and one
# brought up step by step from the objects of before versioning hold the same objects; a newer
# database, a changed migration and a migration that harms an ERP table are refused and leave
# the database as it was.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=${TALIX_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
: "${TALIX_TEST_STATE:?TALIX_TEST_STATE must name the test cluster state file}"
dir=$(cat "$TALIX_TEST_STATE")

tmp=$(mktemp -d)
dbs=()
cleanup() {
  for db in "${dbs[@]}"; do "$root/scripts/testdb" drop "$TALIX_TEST_STATE" "$db" || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

fails=0
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }
admin() { "$root/scripts/testdb" psql "$TALIX_TEST_STATE" -X -q -v ON_ERROR_STOP=1 "$@"; }
newdb() { # NAME: an empty database
  local db="t_dbsetup_$1_$$"
  dbs+=("$db")
  admin -d postgres -c "CREATE DATABASE \"$db\"" >/dev/null
  echo "$db"
}
dbsetup() { # DB [arguments]: talix-dbsetup as the cluster's superuser
  local db=$1; shift
  PGPASSFILE="$dir/pgpass" bash "$root/server/talix-dbsetup" "$@" -h "$dir/socket" -U postgres -d "$db"
}
q() { admin -At -d "$1" -c "$2"; }
# pg_dump's \restrict lines carry a random key of each run
dump() { PGPASSFILE="$dir/pgpass" pg_dump -s -h "$dir/socket" -U postgres "$1" | grep -v '^\\\(un\)\{0,1\}restrict'; }
same_objects() { # WHAT DB1 DB2
  if ! diff <(dump "$2") <(dump "$3") >"$tmp/diff"; then
    fail "$1: the objects differ"
    head -n 40 "$tmp/diff" >&2
  fi
}
expect_refused() { # WHAT PATTERN DB [arguments]: exits non-zero, says PATTERN
  local what=$1 pattern=$2 db=$3; shift 3
  if dbsetup "$db" "$@" >"$tmp/out" 2>&1; then
    fail "$what: accepted"
  elif ! grep -q -- "$pattern" "$tmp/out"; then
    fail "$what: message lacks '$pattern': $(cat "$tmp/out")"
  fi
}

# The objects of this version and two later migrations of the fixture, numbered after the
# real ones.
sql=$tmp/sql
mkdir -p "$sql/migrations"
cp -r "$root/server/schema" "$sql/schema"
cp "$root"/server/migrations/*.sql "$sql/migrations/" 2>/dev/null || true
real=1
for f in "$sql"/migrations/*.sql; do
  [ -e "$f" ] && real=$((10#$(basename "$f" | cut -c1-3)))
done
a=$(printf %03d $((real + 1)))
b=$(printf %03d $((real + 2)))
cp "$here/dbsetup/a_tabela_do_modulo.sql" "$sql/migrations/${a}_tabela_do_modulo.sql"
cp "$here/dbsetup/b_muda_tabela_do_modulo.sql" "$sql/migrations/${b}_muda_tabela_do_modulo.sql"
latest=$((real + 2))

# the test cluster's templates were made by the tool too
for tpl in talix_tpl talix_demo_tpl; do
  [ "$(q "$tpl" "SELECT max(versao) FROM talix.versao_objetos")" = "$real" ] || fail "$tpl: no record of versions"
done

# --- created from scratch and upgraded by steps end with the same objects
fresh=$(newdb fresh)
dbsetup "$fresh" --sql "$sql" >/dev/null
[ "$(q "$fresh" "SELECT string_agg(versao::text, ',' ORDER BY versao) FROM talix.versao_objetos")" = \
  "$(seq -s, 1 $latest)" ] || fail "fresh: not every version recorded"

# the objects as loaded before versioning: the schema files, no record of versions
old=$(newdb old)
args=()
for f in "$root"/server/schema/*.sql; do args+=(-f "$f"); done
admin -d "$old" "${args[@]}" </dev/null >/dev/null
dbsetup "$old" --sql "$sql" status >/dev/null && fail "status of unversioned objects says current"
for ((v = 1; v <= latest; v++)); do dbsetup "$old" --sql "$sql" --to "$v" >/dev/null; done
same_objects "unversioned upgraded by steps vs fresh" "$fresh" "$old"
[ "$(q "$old" "SELECT origem FROM talix.versao_objetos WHERE versao = 1")" = adotada ] ||
  fail "existing objects not recorded as adopted"
dbsetup "$old" --sql "$sql" status >/dev/null || fail "status after the upgrade is not current"

# the real objects of this version, then the fixture's two in one run
step=$(newdb step)
dbsetup "$step" >/dev/null
[ "$(q "$step" "SELECT max(versao) FROM talix.versao_objetos")" = "$real" ] || fail "the tool stops before its own last version"
dbsetup "$step" --sql "$sql" >/dev/null
same_objects "upgraded from the real version vs fresh" "$fresh" "$step"
[ "$(q "$step" "SELECT tabelas_criadas FROM talix.versao_objetos WHERE versao = $a")" = '{talix.teste_migracao}' ] ||
  fail "the migration's new table not recorded"
[ "$(q "$step" "SELECT descricao FROM talix.teste_migracao")" = PRIMEIRA ] || fail "the module's rows not migrated"
out=$(dbsetup "$step" --sql "$sql")
[[ $out == *"nothing to do"* ]] || fail "a current database is not left alone: $out"

# --- two runs at once on one empty database: one makes the objects, the other adds nothing
both=$(newdb both)
dbsetup "$both" --sql "$sql" >"$tmp/run1" 2>&1 &
p1=$!
dbsetup "$both" --sql "$sql" >"$tmp/run2" 2>&1 &
p2=$!
done_runs=0
if wait "$p1"; then done_runs=$((done_runs + 1)); fi
if wait "$p2"; then done_runs=$((done_runs + 1)); fi
[ "$done_runs" -ge 1 ] || fail "two runs at once: neither finished: $(cat "$tmp/run1" "$tmp/run2")"
same_objects "two runs at once vs fresh" "$fresh" "$both"
[ "$(q "$both" "SELECT count(*) FROM talix.versao_objetos")" = "$latest" ] || fail "two runs at once: versions recorded twice or not at all"

# --- a database newer than the tool, or whose applied migration changed, is refused as it is
expect_refused "newer database" "newer than this tool" "$step"
before=$(dump "$step")
cp "$sql/migrations/${b}_muda_tabela_do_modulo.sql" "$tmp/b.sql"
echo "-- changed afterwards" >>"$sql/migrations/${b}_muda_tabela_do_modulo.sql"
expect_refused "changed migration" "changed after it was applied" "$step" --sql "$sql"
cp "$tmp/b.sql" "$sql/migrations/${b}_muda_tabela_do_modulo.sql"
q "$step" "INSERT INTO talix.versao_objetos (versao, nome) VALUES ($latest + 1, '999_futura')"
expect_refused "database with a later version" "newer than this tool" "$step" --sql "$sql"
[ "$(dump "$step")" = "$before" ] || fail "a refused run changed the database"
expect_refused "status of a newer database" "newer than this tool" "$step" --sql "$sql" status

# --- migrations that harm an ERP table are undone, the database stays where it was;
# a failing migration is undone alone
base=$(newdb harm)
dbsetup "$base" --sql "$sql" --to "$a" >/dev/null
q "$base" "INSERT INTO talix_mat.unidade_medida VALUES ('UN', 'Unidade')" >/dev/null
while IFS='|' read -r what pattern statement; do
  bad=$tmp/bad
  rm -rf "$bad"
  cp -r "$sql" "$bad"
  rm "$bad/migrations/${b}_muda_tabela_do_modulo.sql"
  printf 'CREATE TABLE talix.antes_do_erro (x int);\n%s\n' "$statement" >"$bad/migrations/${b}_ruim.sql"
  expect_refused "$what" "$pattern" "$base" --sql "$bad"
  [ "$(q "$base" "SELECT max(versao) FROM talix.versao_objetos")" = "$((10#$a))" ] || fail "$what: recorded"
  [ -z "$(q "$base" "SELECT to_regclass('talix.antes_do_erro')")" ] || fail "$what: partly applied"
done <<'CASES'
drop an ERP table|would drop or rename|DROP TABLE talix_mat.historico_bloqueio_material;
rename an ERP table|would drop or rename|ALTER TABLE talix_mat.grupo RENAME TO grupo_antigo;
empty an ERP table|would empty or rewrite|TRUNCATE talix_mat.unidade_medida CASCADE;
change an ERP column's type|would drop or change columns|ALTER TABLE talix_mat.historico_bloqueio_material ALTER COLUMN motivo TYPE varchar(300);
drop an ERP column|would drop or change columns|ALTER TABLE talix_rh.funcionario DROP COLUMN nome CASCADE;
change ERP rows|would change or delete rows|UPDATE talix_mat.unidade_medida SET descricao = descricao;
delete ERP rows|would change or delete rows|DELETE FROM talix_mat.unidade_medida;
a statement that fails|failed and was undone|SELECT 1/0;
CASES
[ "$(q "$base" "SELECT count(*) FROM talix_mat.unidade_medida")" -ge 1 ] || fail "the ERP rows were not left as they were"

# --- two migrations with one number are refused before anything runs
cp "$sql/migrations/${a}_tabela_do_modulo.sql" "$sql/migrations/${a}_outra.sql"
expect_refused "two migrations with one number" "two migrations numbered" "$base" --sql "$sql"

[ "$fails" -eq 0 ] || { echo "$fails failure(s)" >&2; exit 1; }
echo "talix-dbsetup: all cases passed"
