#!/bin/sh
# SPDX-License-Identifier: MIT
# cmake.sh BUILD WORK  
# install BUILD into WORK, find_package it
. "$(dirname "$0")/../lib.sh"
install_tree
cmake -S "$here/project" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" >/dev/null
LD_LIBRARY_PATH="$(libdir)" check "$work/build/consumer"
check "$work/build/consumer_static"
