#!/bin/sh
# SPDX-License-Identifier: MIT
# cmake.sh BUILD WORK
# install BUILD into WORK, find_package it: the libraries from a C project,
# the tool from a project without a compiler
. "$(dirname "$0")/../lib.sh"
install_tree
cmake -S "$here/project" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" >/dev/null
LD_LIBRARY_PATH="$(libdir)" check "$work/build/consumer"
check "$work/build/consumer_static"
# A project without a compiler runs the tool through calarith::tool.
cmake -S "$here/tool_user" -B "$work/tool_user" -DCMAKE_PREFIX_PATH="$work/prefix" \
  >"$work/tool_user.log" 2>&1 || { cat "$work/tool_user.log"; exit 1; }
cmake --build "$work/tool_user" >/dev/null
[ "$(cat "$work/tool_user/jdn.txt")" = 2452999 ] ||
  fail "calarith::tool wrote '$(cat "$work/tool_user/jdn.txt")'"
