#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian packages (libcalarith0, libcalarith-dev, calarith,
# libsqlite3-mod-calarith, postgresql-15-calarith, python3-calarith) from a
# copy of this tree with dpkg-buildpackage -us -uc -b, and copies them into
# OUTDIR.  DEB_BUILD_OPTIONS passes through (nocheck skips the tests).
#   build-debs.sh OUTDIR WORK
# Prints the path of the .changes file.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/scripts/common.sh"
out=$1 work=$2
rm -rf "$work"
mkdir -p "$out"
copy_tree "$src" "$work/calarith"
# A failure's report goes to stderr: callers take stdout, the .changes.
(cd "$work/calarith" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log" >&2; echo "dpkg-buildpackage failed" >&2; exit 1; }
for p in libcalarith0 libcalarith-dev calarith libsqlite3-mod-calarith \
         postgresql-15-calarith python3-calarith; do
  cp "$work"/${p}_*.deb "$out/"
done
echo "$work"/*.changes
