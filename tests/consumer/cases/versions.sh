#!/bin/sh
# SPDX-License-Identifier: MIT
# versions.sh BUILD WORK VERSION PLATFORM
# the version in the header, the .pc, the CMake package, the soname, the tool
# and the archive name agree, and so do the files of the source tree that
# carry it (the Debian changelog, CHANGELOG.md) and the PostgreSQL
# extension's files, which carry a version of their own; the ten exports
# and the five whole-array ones are in the version nodes that hosts were
# linked against, as this test holds them.  VERSION is the full one (X.Y.Z-dev between releases).
. "$(dirname "$0")/../lib.sh"
version=$3 platform=$4
numbers=${version%%-*}
source=$here/../..
# Stored here, not read from the build: renaming a node would break every
# host linked against the library.  The whole-array functions came in 0.3.
node=CALARITH_0.1 array_node=CALARITH_0.3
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
[ "$1" = "$version" ] && [ "$2" = "$numbers" ] ||
  fail "header: $1 and $2, build: $version"
major=${numbers%%.*} rest=${numbers#*.}
minor=${rest%%.*} patch=${rest#*.}
[ "$3" = $((major * 10000 + minor * 100 + patch)) ] || fail "CALARITH_VERNUM $3"
[ "$(pkgconfig --modversion)" = "$version" ] || fail ".pc: $(pkgconfig --modversion)"
grep -q "PACKAGE_VERSION \"$numbers\"" \
  "$(libdir)/cmake/calarith/calarith-config-version.cmake" ||
  fail "the CMake package version differs"
[ -e "$(libdir)/libcalarith.so.$numbers" ] || fail "no libcalarith.so.$numbers"
soname=$(objdump -p "$(libdir)/libcalarith.so.$numbers" | awk '/SONAME/ { print $2 }')
[ "$soname" = "libcalarith.so.$major" ] || fail "soname $soname"
versioned=$(objdump -T "$(libdir)/libcalarith.so.$numbers" |
  grep -cE " $node +[a-z_]+\$") || true
[ "$versioned" = 10 ] || fail "$versioned exports in the node $node"
arrays=$(objdump -T "$(libdir)/libcalarith.so.$numbers" |
  grep -cE " $array_node +[a-z_]+\$") || true
[ "$arrays" = 5 ] || fail "$arrays exports in the node $array_node"
tool=$(LD_LIBRARY_PATH="$(libdir)" "$work/prefix/bin/calarith" --version | head -1)
case $tool in *" $version") ;; *) fail "calarith --version: $tool" ;; esac
package
[ -e "$work/package/calarith-$version-$platform.tar.gz" ] ||
  fail "archive: $(ls "$work/package")"

# The Debian package's version is the header's in Debian's form, where a
# pre-release sorts before its release (1.2.0~dev < 1.2.0).
if command -v dpkg-parsechangelog >/dev/null 2>&1; then
  debian=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
  [ "$debian" = "$(echo "$version" | tr - '~')" ] ||
    fail "debian/changelog: $debian, the header: $version"
fi
# A release has its section in CHANGELOG.md; a build between releases
# adds to [Unreleased], which comes first.
first=$(grep -m1 '^## \[' "$source/CHANGELOG.md")
case $version in
  *-*) [ "$first" = "## [Unreleased]" ] || fail "CHANGELOG.md begins $first" ;;
  *) case $first in "## [$version] - "????-??-??) ;;
       *) fail "CHANGELOG.md begins $first, not the release $version" ;; esac ;;
esac
# The PostgreSQL extension: its control file names a version that has a
# script, the Makefile installs every script there is, and the module the
# control file loads is the one the Makefile builds.
pg=$source/sql/postgresql
extension=$(sed -n "s/^default_version = '\(.*\)'$/\1/p" "$pg/calarith.control")
[ -n "$extension" ] && [ -f "$pg/calarith--$extension.sql" ] ||
  fail "calarith.control's version '$extension' has no script"
data=" $(sed -n 's/^DATA = //p' "$pg/Makefile") "
for script in "$pg"/calarith--*.sql; do
  case $data in *" ${script##*/} "*) ;;
    *) fail "the PostgreSQL Makefile does not install ${script##*/}" ;; esac
done
module=$(sed -n "s|^module_pathname = '\$libdir/\(.*\)'$|\1|p" "$pg/calarith.control")
grep -qx "MODULE_big = $module" "$pg/Makefile" ||
  fail "calarith.control loads '$module', which the Makefile does not build"
echo "version $version everywhere, the PostgreSQL extension $extension"
