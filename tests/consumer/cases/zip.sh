#!/bin/sh
# SPDX-License-Identifier: MIT
# zip.sh BUILD WORK EMULATOR CC TOOLCHAIN MSVC_TARGET SOURCE
# unpack the release zip, link a mingw host against it and run it under Wine;
# resolve calarith::calarith for a mingw and for an MSVC-style consumer
. "$(dirname "$0")/../lib.sh"
emulator=$3 cc=$4 toolchain=$5 msvc_target=$6 source=$7
package
zip=$(ls "$work"/package/*.zip)
(cd "$work" && cmake -E tar xf "$zip")
tree=$(ls -d "$work"/calarith-*/)
for entry in LICENSE README.md CHANGELOG.md bin/calarith.dll \
  bin/calarith.exe lib/libcalarith.dll.a lib/calarith.lib \
  share/calarith/hosts/calarith.bas share/calarith/hosts/Calarith.cs; do
  [ -e "$tree/$entry" ] || fail "$zip lacks $entry"
done
"$cc" -Wall -Werror "$here/project/consumer.c" -I"$tree/include" \
  "$tree/lib/libcalarith.dll.a" -o "$tree/bin/consumer.exe"
check "$emulator" "$tree/bin/consumer.exe"
# What calarith::calarith links, for a mingw and an MSVC-style consumer.
cmake -S "$here/implib" -B "$work/mingw" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -Dcalarith_DIR="$tree/lib/cmake/calarith" >/dev/null
grep -q '/libcalarith\.dll\.a$' "$work/mingw/implib.txt" ||
  fail "mingw consumer links $(cat "$work/mingw/implib.txt")"
cmake -S "$here/implib" -B "$work/msvc" -DCMAKE_TOOLCHAIN_FILE="$here/implib/clang-cl.cmake" \
  -DCALARITH_MSVC_TARGET="$msvc_target" \
  -Dcalarith_DIR="$tree/lib/cmake/calarith" >"$work/msvc.log" 2>&1 || { cat "$work/msvc.log"; exit 1; }
grep -q '/calarith\.lib$' "$work/msvc/implib.txt" ||
  fail "MSVC consumer links $(cat "$work/msvc/implib.txt")"
echo "mingw links libcalarith.dll.a, MSVC links calarith.lib"
# With the libraries in a folder of the packager's choosing (an absolute
# CMAKE_INSTALL_LIBDIR), calarith.lib is still found beside the mingw one.
cmake -S "$source" -B "$work/libdir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$work/libdir-prefix" \
  -DCMAKE_INSTALL_LIBDIR="$work/libdir-prefix/libraries" -DCALARITH_TESTS=OFF \
  -DCALARITH_BENCH=OFF >"$work/libdir.log" 2>&1 || { cat "$work/libdir.log"; exit 1; }
cmake --build "$work/libdir" >/dev/null
cmake --install "$work/libdir" >/dev/null
cmake -S "$here/implib" -B "$work/msvc-libdir" \
  -DCMAKE_TOOLCHAIN_FILE="$here/implib/clang-cl.cmake" \
  -DCALARITH_MSVC_TARGET="$msvc_target" \
  -Dcalarith_DIR="$work/libdir-prefix/libraries/cmake/calarith" \
  >"$work/msvc-libdir.log" 2>&1 || { cat "$work/msvc-libdir.log"; exit 1; }
grep -q "^$work/libdir-prefix/libraries/calarith\.lib\$" "$work/msvc-libdir/implib.txt" ||
  fail "MSVC consumer of the libdir tree links $(cat "$work/msvc-libdir/implib.txt")"
echo "and calarith.lib in another libdir"
