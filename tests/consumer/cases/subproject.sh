#!/bin/sh
# SPDX-License-Identifier: MIT
# subproject.sh BUILD WORK SOURCE
# a parent project with calarith as a subproject: library targets only
. "$(dirname "$0")/../lib.sh"
source=$3
cmake -S "$here/parent" -B "$work/build" -DCALARITH_SOURCE_DIR="$source" \
  >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" >/dev/null
tests=$(cd "$work/build" && ctest -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 1 ] || fail "the parent sees $tests tests, expected its own 1"
grep -q 'CPACK_PACKAGE_NAME "parent_app"' "$work/build/CPackConfig.cmake" ||
  fail "CPack settings of calarith reached the parent"
grep -q 'CPACK_PACKAGE_VERSION "3.1.4"' "$work/build/CPackConfig.cmake" ||
  fail "the parent's package version was changed"
check "$work/build/parent_app_static"
LD_LIBRARY_PATH="$work/build/_deps/calarith-build" check "$work/build/parent_app"
