#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian packages (libcalarith0, libcalarith-dev, calarith,
# libsqlite3-mod-calarith) from
# a copy of this tree with dpkg-buildpackage -us -uc -b, and copies them
# into OUTDIR.  DEB_BUILD_OPTIONS passes through (nocheck skips the tests).
#   build-debs.sh OUTDIR WORK
# Prints the path of the .changes file.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
out=$1 work=$2
rm -rf "$work"
mkdir -p "$work/calarith" "$out"
(cd "$src" && tar cf - --exclude=./build --exclude=./dist --exclude=./.git \
  --exclude=./python/build --exclude='./python/*.egg-info' .) |
  (cd "$work/calarith" && tar xf -)
# A failure's report goes to stderr: callers take stdout, the .changes.
(cd "$work/calarith" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log" >&2; echo "dpkg-buildpackage failed" >&2; exit 1; }
for p in libcalarith0 libcalarith-dev calarith libsqlite3-mod-calarith; do
  cp "$work"/${p}_*.deb "$out/"
done
echo "$work"/*.changes
