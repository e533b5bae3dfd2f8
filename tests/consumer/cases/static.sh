#!/bin/sh
# SPDX-License-Identifier: MIT
# static.sh BUILD WORK
# cc -static against the installed libcalarith.a
. "$(dirname "$0")/../lib.sh"
install_tree
# shellcheck disable=SC2046
cc -static "$here/project/consumer.c" -o "$work/consumer" \
  $(pkgconfig --static --cflags --libs)
file "$work/consumer" | grep -q 'statically linked' ||
  fail "not statically linked: $(file "$work/consumer")"
check "$work/consumer"
