#!/bin/sh
# SPDX-License-Identifier: MIT
# cxx_only.sh BUILD WORK SOURCE
# the library alone (no tool, tests, example or SQLite module) configures
# and builds with a C++ compiler and no C compiler at all.
. "$(dirname "$0")/../lib.sh"
source=$3
cmake -S "$source" -B "$work/build" -DCMAKE_C_COMPILER=/nonexistent/cc \
  -DCALARITH_TOOL=OFF -DCALARITH_TESTS=OFF -DCALARITH_BENCH=OFF \
  -DCALARITH_SQLITE=OFF -DCALARITH_EXAMPLES=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "the library alone asked for a C compiler"; }
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "the library alone does not build"; }
[ -e "$work/build/lib/libcalarith.a" ] || fail "no libcalarith.a"
echo "the library alone built with no C compiler"
