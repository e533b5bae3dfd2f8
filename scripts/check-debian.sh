#!/bin/sh
# SPDX-License-Identifier: MIT
# The Debian packages as a user meets them: built with their tests
# (dpkg-buildpackage runs the native suite but for its sweeps), checked by
# lintian with no error and no warning, installed with apt-get, used by the
# autopkgtest's script (debian/tests/build-host) against /usr, and removed
# again, so that the machine is left as it was: a package of ours that was
# installed before is not touched.  As root on Debian only.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/calarith-debian.XXXXXX)
trap 'rm -rf "$work"' EXIT
changes=$("$src/scripts/build-debs.sh" "$work/debs" "$work/build")
echo "== lintian"
if ! lintian --fail-on error,warning "$changes" >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log"
  echo "lintian found errors or warnings"
  exit 1
fi
grep -v '^running with root privileges' "$work/lintian.log" || true
ours="libcalarith0 libcalarith-dev calarith"
for p in $ours; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    echo "$p is installed already: the packages are not installed here"
    exit 0
  fi
done
echo "== apt-get install ./*.deb"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y --no-install-recommends "$work"/debs/*.deb >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; exit 1; }
status=0
echo "== the autopkgtest, against /usr"
AUTOPKGTEST_TMP="$work/autopkgtest" && mkdir "$AUTOPKGTEST_TMP" &&
  export AUTOPKGTEST_TMP && sh "$src/debian/tests/build-host" || status=1
apt-get purge -y $ours >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; status=1; }
exit $status
