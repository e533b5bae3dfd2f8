#!/bin/sh
# SPDX-License-Identifier: MIT
# libdir.sh BUILD WORK SOURCE
# a build of SOURCE with the packager's -DCMAKE_INSTALL_LIBDIR=lib64: every
# file and path follows it
. "$(dirname "$0")/../lib.sh"
source=$3
cmake -S "$source" -B "$work/build" -DCMAKE_INSTALL_LIBDIR=lib64 \
  -DCALARITH_TESTS=OFF -DCALARITH_BENCH=OFF >"$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" >/dev/null
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
for f in lib64/libcalarith.a lib64/pkgconfig/calarith.pc \
  lib64/cmake/calarith/calarith-config.cmake share/man/man1/calarith.1 \
  share/doc/calarith/hosts.md; do
  [ -e "$work/prefix/$f" ] || fail "no $f"
done
ls "$work"/prefix/lib64/libcalarith.so.* >/dev/null || fail "no lib64/libcalarith.so"
[ ! -e "$work/prefix/lib" ] || fail "something went to lib/"
grep -qx 'libdir=${prefix}/lib64' "$work/prefix/lib64/pkgconfig/calarith.pc" ||
  fail ".pc: $(grep libdir= "$work/prefix/lib64/pkgconfig/calarith.pc")"
# The tool finds the library from its own place, without help.
[ "$("$work/prefix/bin/calarith" jdn 2003-12-25)" = 2452999 ] ||
  fail "the installed tool does not run"
# So does a CMake consumer (told the package's folder: this CMake looks
# in lib64 only on systems that use it).
cmake -S "$here/project" -B "$work/consumer" \
  -Dcalarith_DIR="$work/prefix/lib64/cmake/calarith" >/dev/null
cmake --build "$work/consumer" >/dev/null
check "$work/consumer/consumer_static"
