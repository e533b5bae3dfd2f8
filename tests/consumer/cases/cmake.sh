#!/bin/sh
# SPDX-License-Identifier: MIT
# cmake.sh BUILD WORK VERSION
# install BUILD into WORK, find_package it: the libraries from a C project,
# the tool from a project without a compiler
. "$(dirname "$0")/../lib.sh"
version=$3
install_tree
major_minor=${version%.*}
cmake -S "$here/project" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCALARITH_REQUEST="$major_minor" >/dev/null
cmake --build "$work/build" >/dev/null
LD_LIBRARY_PATH="$(libdir)" check "$work/build/consumer"
check "$work/build/consumer_static"
# Before 1.0 another minor version is another interface: a request for the
# one before is refused.
minor=${major_minor#*.}
older="${major_minor%.*}.$((minor - 1))"
if cmake -S "$here/project" -B "$work/older" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCALARITH_REQUEST="$older" >"$work/older.log" 2>&1; then
  fail "find_package(calarith $older) accepted $version"
fi
grep -q "not compatible\|but it set\|version" "$work/older.log" ||
  fail "find_package(calarith $older) failed for another reason: $(tail -3 "$work/older.log")"
# A project without a compiler runs the tool through calarith::tool.
cmake -S "$here/tool_user" -B "$work/tool_user" -DCMAKE_PREFIX_PATH="$work/prefix" \
  >"$work/tool_user.log" 2>&1 || { cat "$work/tool_user.log"; exit 1; }
cmake --build "$work/tool_user" >/dev/null
[ "$(cat "$work/tool_user/jdn.txt")" = 2452999 ] ||
  fail "calarith::tool wrote '$(cat "$work/tool_user/jdn.txt")'"
