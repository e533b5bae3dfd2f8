#!/bin/sh
# SPDX-License-Identifier: MIT
# archive.sh BUILD WORK
# the release tarball: what its top folder holds
. "$(dirname "$0")/../lib.sh"
package
archive=$(ls "$work"/package/calarith-*.tar.gz)
top=$(basename "$archive" .tar.gz)
listing=$(cmake -E tar tf "$archive" | sed "s|^$top/||")
for entry in LICENSE README.md CHANGELOG.md include/calarith.h \
  bin/calarith lib/libcalarith.a lib/pkgconfig/calarith.pc \
  share/calarith/hosts/calarith.bas share/calarith/hosts/Calarith.pas \
  share/calarith/hosts/Calarith.cs share/calarith/hosts/calarith_ctypes.py \
  share/man/man3/str_to_date.3 share/bash-completion/completions/calarith; do
  echo "$listing" | grep -qx "$entry" || fail "$archive lacks $entry"
done
echo "$listing" | grep -q '^lib/libcalarith\.so\.' || fail "no shared library"
echo "$listing" | grep -q '^bin/day_number' && fail "the example is installed"
echo "$(basename "$archive"): $(echo "$listing" | wc -l) entries"
