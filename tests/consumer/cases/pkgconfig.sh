#!/bin/sh
# SPDX-License-Identifier: MIT
# pkgconfig.sh BUILD WORK
# the same with pkg-config and cc
. "$(dirname "$0")/../lib.sh"
install_tree
# shellcheck disable=SC2046
cc "$here/project/consumer.c" -o "$work/consumer" $(pkgconfig --cflags --libs)
LD_LIBRARY_PATH="$(libdir)" check "$work/consumer"
# In a system prefix (a packager's DESTDIR install into /usr) the .pc
# names its prefix as it is, and pkgconf drops -I/usr/include.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
pc=$(find "$work/root/usr" -name calarith.pc)
grep -qx 'prefix=/usr' "$pc" || fail "$pc: $(grep ^prefix "$pc")"
flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags calarith)
[ -z "$(echo $flags)" ] || fail "in /usr, --cflags gives '$flags'"
