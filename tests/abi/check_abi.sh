#!/bin/sh
# SPDX-License-Identifier: MIT
# The shared library's ABI against the one this release stored
# (libcalarith.so.0.abi, abidw's description of the ten functions, their
# version node and the types of the public header).  The library is built
# here once more with debug information, which abidw reads the types from;
# any difference fails, since the policy (README, "ABI") lets the soname
# and the node CALARITH_0.1 stay only while nothing changes, and an
# addition comes in a node of its own with a new stored ABI.
#   check_abi.sh SOURCE WORK [--update]
set -eu
source=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
stored=$here/libcalarith.so.0.abi
rm -rf "$work"
cmake -S "$source" -B "$work" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCALARITH_TESTS=OFF -DCALARITH_BENCH=OFF -DCALARITH_TOOL=OFF \
  -DCALARITH_INSTALL=OFF >"$work.log" 2>&1 || { cat "$work.log"; exit 1; }
cmake --build "$work" --target calarith >>"$work.log" 2>&1 || { cat "$work.log"; exit 1; }
library=$(ls "$work"/lib/libcalarith.so.0.*)
abidw --no-corpus-path --no-comp-dir-path --no-show-locs --drop-private-types \
  --headers-dir "$source/include" "$library" >"$work/built.abi"
if [ "${3:-}" = --update ]; then
  cp "$work/built.abi" "$stored"
  echo "stored the ABI of $library"
  exit 0
fi
if ! abidiff --no-show-locs "$stored" "$work/built.abi" >"$work/abidiff.txt"; then
  cat "$work/abidiff.txt"
  echo "the ABI differs from the stored one (tests/abi/libcalarith.so.0.abi)"
  exit 1
fi
echo "the ABI is the stored one: $(grep -c '<elf-symbol ' "$stored") functions"
