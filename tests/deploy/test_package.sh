#!/usr/bin/env bash
# The Debian packages as a workstation and a database server receive them: scripts/package
# builds them (lintian included), dpkg -i installs them, the installed talix-dbsetup creates
# the objects of a fresh demo database, the installed launcher walks the screens headless
# against it, and dpkg removes both without leaving a file behind.
# It installs into the system, so CI runs it (.ci/run), as root or with sudo.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$ROOT/scripts/lib/pgcluster.sh"
SUDO=()
[ "$(id -u)" -eq 0 ] || SUDO=(sudo -n)
packages=(talix-confirma-compra talix-confirma-compra-server)
fail() { echo "FAIL: $*" >&2; exit 1; }

bash "$ROOT/scripts/package"
runtime=$(ls "$ROOT"/out/packages/talix-confirma-compra_*.deb)
server=$(ls "$ROOT"/out/packages/talix-confirma-compra-server_*.deb)

# --- contents and dependencies
depends=$(dpkg-deb -f "$runtime" Depends)
for dep in libc6 libpq5 libqt6core6 libqt6widgets6 libqt6sql6-psql; do
  grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "$dep missing from Depends: $depends"
done
grep -q '(>= ' <<<"$depends" || fail "no version from shlibdeps in Depends: $depends"
[ "$(dpkg-deb -f "$server" Depends)" = postgresql-client ] || fail "server package Depends"
[ "$(dpkg-deb -f "$server" Architecture)" = all ] || fail "server package is not Architecture: all"
lib=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/talix
listing=$(dpkg-deb -c "$runtime")
for f in ./usr/bin/talix-launcher ".$lib/libconfirma_compra.so.1.0.0" ".$lib/libtalix_dbaccess.so.1.0.0" \
         ./usr/share/talix-confirma-compra/translations/confirma_compra_en.qm; do
  grep -q " $f\( \|$\)" <<<"$listing" || fail "$f not in $runtime"
done
listing=$(dpkg-deb -c "$server")
for f in ./usr/bin/talix-dbsetup ./usr/share/talix-confirma-compra/server/schema/00_base.sql; do
  grep -q " $f\( \|$\)" <<<"$listing" || fail "$f not in $server"
done

# --- installed
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    fail "$p is installed already: this test would remove it"
  fi
done
dir=$(mktemp -d /tmp/talix-package.XXXXXX)
cleanup() {
  cluster_stop "$dir" >/dev/null 2>&1 || true
  rm -rf "$dir"
  "${SUDO[@]}" dpkg -r "${packages[@]}" >/dev/null 2>&1 || true
}
trap cleanup EXIT
"${SUDO[@]}" dpkg -i "$runtime" "$server" >"$dir/dpkg.log" 2>&1 || { cat "$dir/dpkg.log"; fail "dpkg -i"; }

# a fresh demo database whose objects the installed talix-dbsetup makes
TALIX_PG_FSYNC=off cluster_init "$dir"
cluster_start "$dir"
cluster_psql "$dir" -q -d postgres -c "CREATE DATABASE talix" >/dev/null
PGPASSFILE="$dir/pgpass" /usr/bin/talix-dbsetup -h "$dir/socket" -U postgres -d talix
args=()
for f in "$ROOT"/server/demo/*.sql; do args+=(-f "$f"); done
cluster_psql "$dir" -q -v ON_ERROR_STOP=1 -d talix "${args[@]}" </dev/null >/dev/null
PGPASSFILE="$dir/pgpass" /usr/bin/talix-dbsetup status -h "$dir/socket" -U postgres -d talix ||
  fail "the installed talix-dbsetup does not call the database current"

# the installed launcher, headless, with the installed module
. "$ROOT/server/demo/credentials.env"
out=$dir/out
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen TALIX_CONFIG=$out/confirma_compra.conf TALIX_DB_SERVER="$dir/socket" \
  TALIX_DB_NAME=talix TALIX_LOGIN_USER=$TALIX_DEMO_USER TALIX_MODULE='' \
  /usr/bin/talix-launcher --password-fd 3 --screenshots "$out" >"$out/launcher.log" 2>&1 \
  3<<<"$TALIX_DEMO_PASSWORD" || { cat "$out/launcher.log"; fail "the installed launcher failed"; }
[ -s "$out/01-confirmacao-pendentes.png" ] || { cat "$out/launcher.log"; fail "no screen"; }
taken=$(ldd /usr/bin/talix-launcher | sed -n 's/.*libtalix_dbaccess\.so\.1 => \([^ ]*\).*/\1/p')
[ "$(readlink -f "$taken")" = "$(readlink -f "$lib/libtalix_dbaccess.so.1")" ] ||
  fail "the launcher takes another access library: $taken"

# --- removed, nothing left
"${SUDO[@]}" dpkg -r "${packages[@]}" >"$dir/dpkg.log" 2>&1 || { cat "$dir/dpkg.log"; fail "dpkg -r"; }
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then fail "$p still installed"; fi
done
for f in /usr/bin/talix-launcher /usr/bin/talix-dbsetup "$lib" /usr/share/talix-confirma-compra \
         /usr/share/doc/talix-confirma-compra /usr/share/man/man1/talix-dbsetup.1.gz; do
  [ ! -e "$f" ] || fail "$f left after removal"
done
echo "package ok"
