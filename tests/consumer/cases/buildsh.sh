#!/bin/sh
# SPDX-License-Identifier: MIT
# buildsh.sh BUILD WORK SOURCE
# ./build.sh in a copy of SOURCE, not as root and with no cross toolchain on
# PATH: the native Linux tree, and a word on what was skipped
. "$(dirname "$0")/../lib.sh"
copy_for_another_user "$3"
mkdir "$scratch/bin"
for dir in /usr/local/bin /usr/bin /bin; do
  for f in "$dir"/*; do
    name=${f##*/}
    case $name in
      *mingw32*|wine*|lld-link*|aarch64-linux-gnu-*|s390x-linux-gnu-*|qemu-*)
        continue ;;
    esac
    [ -e "$scratch/bin/$name" ] || ln -s "$f" "$scratch/bin/$name"
  done
done
give_to_the_other_user
# shellcheck disable=SC2086
$as_user env -i PATH="$scratch/bin" HOME="$scratch" "$scratch/src/build.sh" \
  >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build.sh failed"; }
ls "$scratch"/src/dist/linux-*/lib/libcalarith.so.* >/dev/null ||
  fail "no Linux tree"
ls "$scratch"/src/dist/calarith-*-linux-*.tar.gz >/dev/null || fail "no archive"
[ ! -e "$scratch/src/dist/windows-x86" ] || fail "a Windows tree without mingw"
for tree in windows-x86 windows-x86_64 linux-aarch64; do
  grep "^Skipped $tree: it needs " "$work/build.log" ||
    fail "build.sh did not say that it skipped dist/$tree"
done
