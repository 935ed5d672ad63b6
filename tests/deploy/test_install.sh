#!/usr/bin/env bash
# `cmake --install` into a staging folder: the files land where a Debian system keeps them,
# nothing installed names the build or source folder, and the staged program, module and
# server tool work from where they are, against a database of the test cluster.
set -euo pipefail
: "${TALIX_TEST_STATE:?}" "${TALIX_SOURCE_DIR:?}" "${TALIX_BINARY_DIR:?}"
testdb() { bash "$TALIX_SOURCE_DIR/scripts/testdb" "$@"; }
dir=$(cat "$TALIX_TEST_STATE")
stage=$(mktemp -d)
dbs=()
cleanup() {
  for db in "${dbs[@]}"; do testdb drop "$TALIX_TEST_STATE" "$db" || true; done
  rm -rf "$stage"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage cmake --install "$TALIX_BINARY_DIR" --prefix /usr >"$stage.log" 2>&1 ||
  { cat "$stage.log"; rm -f "$stage.log"; fail "cmake --install failed"; }
rm -f "$stage.log"
root=$stage/usr
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$TALIX_BINARY_DIR/CMakeCache.txt")
lib=$libdir

# --- the file list
expected=$(
  {
    printf '%s\n' bin/talix-dbsetup bin/talix-launcher
    printf "$lib/talix/%s\n" libconfirma_compra.so libconfirma_compra.so.1 libconfirma_compra.so.1.0.0 \
      libtalix_dbaccess.so.1 libtalix_dbaccess.so.1.0.0
    printf 'share/talix-confirma-compra/translations/%s\n' confirma_compra_en.qm confirma_compra_es.qm
    printf 'share/doc/%s\n' talix-confirma-compra{,-server}/{copyright,changelog.gz}
    printf 'share/man/man1/%s.1.gz\n' talix-launcher talix-dbsetup
    for f in "$TALIX_SOURCE_DIR"/server/schema/*.sql "$TALIX_SOURCE_DIR"/server/migrations/*.sql; do
      if [ -e "$f" ]; then echo "share/talix-confirma-compra/server/${f#"$TALIX_SOURCE_DIR"/server/}"; fi
    done
  } | sort
)
actual=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || { diff <(echo "$expected") <(echo "$actual") >&2; fail "installed files differ (< expected, > installed)"; }

# --- sonames and search paths
soname() { readelf -d "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'; }
runpath() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p'; }
[ "$(soname "$root/$lib/talix/libconfirma_compra.so.1.0.0")" = libconfirma_compra.so.1 ] || fail "module soname"
[ "$(soname "$root/$lib/talix/libtalix_dbaccess.so.1.0.0")" = libtalix_dbaccess.so.1 ] || fail "dbaccess soname"
[ "$(runpath "$root/bin/talix-launcher")" = "\$ORIGIN/../$lib/talix" ] ||
  fail "launcher RUNPATH: $(runpath "$root/bin/talix-launcher")"
[ "$(runpath "$root/$lib/talix/libconfirma_compra.so.1.0.0")" = "\$ORIGIN" ] || fail "module RUNPATH"
[ -z "$(runpath "$root/$lib/talix/libtalix_dbaccess.so.1.0.0")" ] || fail "dbaccess has a RUNPATH"

# --- no installed file names the folders it was built in
for folder in "$TALIX_BINARY_DIR" "$TALIX_SOURCE_DIR" "$(readlink -f "$TALIX_BINARY_DIR")"; do
  if named=$(grep -rlF -- "$folder" "$stage"); then fail "these files name $folder: $named"; fi
done

# --- the staged server tool finds its objects and makes what the source tree's makes
db=t_install_$$
dbs+=("$db")
testdb psql "$TALIX_TEST_STATE" -q -d postgres -c "CREATE DATABASE $db" >/dev/null
PGPASSFILE="$dir/pgpass" "$root/bin/talix-dbsetup" -h "$dir/socket" -U postgres -d "$db" >/dev/null
dump() { PGPASSFILE="$dir/pgpass" pg_dump -s -h "$dir/socket" -U postgres "$1" | grep -v '^\\\(un\)\{0,1\}restrict'; }
diff <(dump talix_tpl) <(dump "$db") >/dev/null || fail "the staged talix-dbsetup made other objects"

# --- the staged launcher loads the staged module and walks the screens headless
demo=t_install_demo_$$
dbs+=("$demo")
testdb clone "$TALIX_TEST_STATE" talix_demo_tpl "$demo"
. "$TALIX_SOURCE_DIR/server/demo/credentials.env"
out=$stage/out
mkdir -p "$out"
TALIX_CONFIG=$out/confirma_compra.conf TALIX_DB_SERVER="$dir/socket" TALIX_DB_NAME=$demo \
  TALIX_LOGIN_USER=$TALIX_DEMO_USER TALIX_MODULE='' \
  "$root/bin/talix-launcher" --password-fd 3 --screenshots "$out" >"$out/launcher.log" 2>&1 \
  3<<<"$TALIX_DEMO_PASSWORD" || { cat "$out/launcher.log"; fail "the staged launcher failed"; }
[ -s "$out/01-confirmacao-pendentes.png" ] || { cat "$out/launcher.log"; fail "no screen from the staged launcher"; }

# --- against older server objects the staged module opens nothing and says why, in the
# session's language, from the translation installed beside it
old=t_install_old_$$
dbs+=("$old")
testdb clone "$TALIX_TEST_STATE" talix_demo_tpl "$old"
testdb psql "$TALIX_TEST_STATE" -q -d "$old" -c "DROP TABLE talix.versao_objetos" >/dev/null
lrelease=$(command -v lrelease || echo /usr/lib/qt6/bin/lrelease)
cat >"$stage/marker.ts" <<'TS'
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Library</name>
    <message>
        <source>O banco de dados não registra a versão dos objetos do módulo no servidor; este módulo precisa da versão %1. Peça ao administrador do banco de dados que execute talix-dbsetup.</source>
        <translation>installed translation: version %1 needed</translation>
    </message>
</context>
</TS>
TS
"$lrelease" -silent "$stage/marker.ts" -qm "$root/share/talix-confirma-compra/translations/confirma_compra_en.qm"
if TALIX_CONFIG=$out/confirma_compra.conf TALIX_DB_SERVER="$dir/socket" TALIX_DB_NAME=$old \
  TALIX_LOGIN_USER=$TALIX_DEMO_USER TALIX_MODULE='' "$root/bin/talix-launcher" --language 3 \
  --password-fd 3 --screenshots "$out/old" >"$out/old.log" 2>&1 3<<<"$TALIX_DEMO_PASSWORD"; then
  fail "the staged launcher opened the screens against older server objects"
fi
grep -Eq "installed translation: version [0-9]{3} needed" "$out/old.log" ||
  { cat "$out/old.log"; fail "the refusal did not come from the installed translation"; }
echo "install ok"
