#!/bin/sh
# Builds a user's program against an installed calarith, as a user would.
#   run.sh cmake  BUILD WORK   install BUILD into WORK, find_package it
#   run.sh pkgconfig BUILD WORK   the same with pkg-config and cc
#   run.sh zip BUILD WORK EMULATOR CC   unpack the release zip, link a
#                                        mingw host against it, run it
#                                        under Wine
set -eu
mode=$1 build=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
expect="2452999 4"
check() {
  out=$("$@" | tr -d '\r')
  [ "$out" = "$expect" ] || { echo "got '$out', expected '$expect'"; exit 1; }
  echo "$out"
}
case $mode in
  cmake)
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    cmake -S "$here" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
    cmake --build "$work/build" >/dev/null
    LD_LIBRARY_PATH="$work/prefix/lib" check "$work/build/consumer"
    ;;
  pkgconfig)
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    flags=$(PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" pkg-config --cflags --libs calarith)
    # shellcheck disable=SC2086
    cc "$here/consumer.c" -o "$work/consumer" $flags
    LD_LIBRARY_PATH="$work/prefix/lib" check "$work/consumer"
    ;;
  zip)
    emulator=$4 cc=$5
    (cd "$build" && cpack -G ZIP -B "$work/package" >/dev/null)
    zip=$(ls "$work"/package/*.zip)
    (cd "$work" && cmake -E tar xf "$zip")
    tree=$(ls -d "$work"/calarith-*/)
    "$cc" -Wall -Werror "$here/consumer.c" -I"$tree/include" \
      "$tree/lib/libcalarith.dll.a" -o "$tree/bin/consumer.exe"
    check "$emulator" "$tree/bin/consumer.exe"
    ;;
esac
