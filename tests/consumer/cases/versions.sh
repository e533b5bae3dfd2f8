#!/bin/sh
# SPDX-License-Identifier: MIT
# versions.sh BUILD WORK VERSION PLATFORM
# the version in the header, the .pc, the CMake package, the soname, the tool
# and the archive name agree; the ten exports are in the version node that
# hosts were linked against, as this test holds it
. "$(dirname "$0")/../lib.sh"
version=$3 platform=$4
# Stored here, not read from the build: renaming the node would break every
# host linked against the library.
node=CALARITH_0.1
install_tree
cat >"$work/version.c" <<'C'
#include <stdio.h>
#include "calarith.h"
int main(void) {
  printf("%s %d.%d.%d %d\n", CALARITH_VERSION_STRING, CALARITH_VERSION_MAJOR,
     CALARITH_VERSION_MINOR, CALARITH_VERSION_PATCH, CALARITH_VERNUM);
  return 0;
}
C
cc "$work/version.c" -I"$work/prefix/include" -o "$work/version"
set -- $("$work/version")
[ "$1" = "$version" ] && [ "$2" = "$version" ] ||
  fail "header: $1 and $2, build: $version"
major=${version%%.*} rest=${version#*.}
minor=${rest%%.*} patch=${rest#*.}
[ "$3" = $((major * 10000 + minor * 100 + patch)) ] || fail "CALARITH_VERNUM $3"
[ "$(pkgconfig --modversion)" = "$version" ] || fail ".pc: $(pkgconfig --modversion)"
grep -q "PACKAGE_VERSION \"$version\"" \
  "$(libdir)/cmake/calarith/calarith-config-version.cmake" ||
  fail "the CMake package version differs"
[ -e "$(libdir)/libcalarith.so.$version" ] || fail "no libcalarith.so.$version"
soname=$(objdump -p "$(libdir)/libcalarith.so.$version" | awk '/SONAME/ { print $2 }')
[ "$soname" = "libcalarith.so.$major" ] || fail "soname $soname"
versioned=$(objdump -T "$(libdir)/libcalarith.so.$version" |
  grep -cE " $node +[a-z_]+\$") || true
[ "$versioned" = 10 ] || fail "$versioned exports in the node $node"
tool=$(LD_LIBRARY_PATH="$(libdir)" "$work/prefix/bin/calarith" --version | head -1)
case $tool in *" $version") ;; *) fail "calarith --version: $tool" ;; esac
package
[ -e "$work/package/calarith-$version-$platform.tar.gz" ] ||
  fail "archive: $(ls "$work/package")"
echo "version $version everywhere"
