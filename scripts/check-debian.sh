#!/bin/sh
# SPDX-License-Identifier: MIT
# The Debian packages as a user meets them: built with their tests
# (dpkg-buildpackage runs the native suite but for its sweeps), checked by
# lintian with no error and no warning, installed with apt-get in four
# steps, used by the autopkgtest's scripts (debian/tests/) against /usr,
# and removed again, so that the machine is left as it was: a package of
# ours that was installed before is not touched.  First only the library
# and its development files, with which find_package and pkg-config must
# work (build-host); then the tool and the SQLite extension (tool,
# sqlite); then the PostgreSQL extension, created in a throwaway cluster
# (postgresql); then the Python module, imported by /usr/bin/python3
# (python).  Before that, all of them on a plain Debian 12 of main alone
# (check-debian-plain.sh).  As root on Debian only.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-debian.XXXXXX")
trap 'rm -rf "$work"' EXIT
changes=$("$src/scripts/build-debs.sh" "$work/debs" "$work/build")
echo "== lintian"
if ! lintian --fail-on error,warning "$changes" >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log"
  echo "lintian found errors or warnings"
  exit 1
fi
grep -v '^running with root privileges' "$work/lintian.log" || true
# Each package that uses the shared library depends on it: the
# development files on exactly their own version (lintian cannot know
# that they must), the tool and the Python module on a version from the
# symbols file.  (The
# SQLite extension carries the static library, as the database modules
# do.)
echo "== dependencies on libcalarith0"
depends_on_library() { # PACKAGE RELATION (a grep -E pattern)
  deb=$(find "$work/debs" -name "$1_*.deb")
  dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//' |
    grep -Eqx "libcalarith0 \($2\)" ||
    { echo "$1 does not depend on libcalarith0 ($2):" \
        "$(dpkg-deb -f "$deb" Depends)"; exit 1; }
}
dev=$(find "$work/debs" -name 'libcalarith-dev_*.deb')
depends_on_library libcalarith-dev "= $(dpkg-deb -f "$dev" Version | sed 's/[.+~]/\\&/g')"
for p in calarith python3-calarith; do
  depends_on_library $p '>= [0-9][^)]*'
done
# On a plain Debian 12 of main alone, as a user installs them.
"$src/scripts/check-debian-plain.sh" "$work/debs"
ours="libcalarith0 libcalarith-dev calarith libsqlite3-mod-calarith
      postgresql-15-calarith python3-calarith"
for p in $ours; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    echo "$p is installed already: the packages are not installed here"
    exit 0
  fi
done
export DEBIAN_FRONTEND=noninteractive
install() {
  echo "== apt-get install $(echo "$@" | sed "s|$work/debs/|./|g")"
  apt-get install -y --no-install-recommends "$@" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; return 1; }
}
run_test() {
  echo "== the autopkgtest $1, against /usr"
  AUTOPKGTEST_TMP="$work/autopkgtest-$1" && mkdir "$AUTOPKGTEST_TMP" &&
    export AUTOPKGTEST_TMP && sh "$src/debian/tests/$1"
}
status=0
debs=$work/debs
{ install "$debs"/libcalarith0_*.deb "$debs"/libcalarith-dev_*.deb &&
  run_test build-host &&
  install "$debs"/calarith_*.deb "$debs"/libsqlite3-mod-calarith_*.deb sqlite3 &&
  run_test tool && run_test sqlite &&
  install "$debs"/postgresql-15-calarith_*.deb &&
  run_test postgresql &&
  install "$debs"/python3-calarith_*.deb &&
  run_test python; } || status=1
# Those of ours that got installed go again; apt-get knows no other.
installed=$(for p in $ours; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' && echo "$p"
done)
[ -z "$installed" ] || apt-get purge -y $installed >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; status=1; }
exit $status
