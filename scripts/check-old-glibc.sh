#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shipped Linux trees on an older system: both built as build.sh
# builds them (the Debian 11 roots, scripts/sysroot.sh), installed, their
# C library floor read from the files (scripts/glibc_floor.py, against the
# floor docs/building.md states), then the tool and the C example host,
# linked to the shipped library, run on Debian 11's C library: in a chroot
# of the x86-64 root (so as root), and on ARM64 under qemu with the ARM64
# root's.  Exits 2 where the roots cannot be had.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
trees=()
for arch in x86_64 aarch64; do
  mapfile -t old < <(release_toolchain "$arch") && ((${#old[@]})) ||
    { echo "the Debian 11 roots cannot be made here (scripts/sysroot.sh)"; exit 2; }
  dir=build/old-glibc/$arch
  configure_and_build "$dir/build" $(release_options) "${old[@]}" \
    -DCALARITH_WERROR=ON >/dev/null
  rm -rf "$dir/prefix"
  cmake --install "$dir/build" --prefix "$dir/prefix" >/dev/null
  trees+=("$dir/prefix")
done
python3 scripts/glibc_floor.py docs/building.md "${trees[@]}"

# calarith jdn 2003-12-25 and day_number 12/25/2003 mdy (the example host,
# linked to the shipped library): the day number, and with it the weekday.
check() {  # WHAT OUTPUT EXPECTED: the output holds EXPECTED
  case $2 in *"$3"*) echo "$1: $2" ;;
    *) echo "$1: got '$2', expected '$3'"; exit 1 ;; esac
}
amd64=$(scripts/sysroot.sh amd64) arm64=$(scripts/sysroot.sh arm64)
# The x86-64 tree inside the x86-64 root, in a folder of its own there,
# removed on exit.
inside=$(mktemp -d "$amd64/tmp/calarith-old-glibc.XXXXXX")
trap 'rm -rf "$inside"' EXIT
cp -a build/old-glibc/x86_64/prefix/. build/old-glibc/x86_64/build/bin/day_number \
  "$inside"
at=${inside#"$amd64"}
in_root() { chroot "$amd64" env LD_LIBRARY_PATH="$at/lib" "$@"; }
echo "== in a chroot of Debian 11: $(chroot "$amd64" /usr/bin/ldd --version | head -1)"
check "the tool" "$(in_root "$at/bin/calarith" jdn 2003-12-25)" 2452999
check "the C host" "$(in_root "$at/day_number" 12/25/2003 mdy)" \
  "Julian Day Number 2452999, weekday 4"
echo "== ARM64 under qemu, with Debian 11's C library"
tree=build/old-glibc/aarch64
on_arm() { LD_LIBRARY_PATH="$tree/prefix/lib" qemu-aarch64 -L "$arm64" "$@"; }
check "the tool" "$(on_arm "$tree/prefix/bin/calarith" jdn 2003-12-25)" 2452999
check "the C host" "$(on_arm "$tree/build/bin/day_number" 12/25/2003 mdy)" \
  "Julian Day Number 2452999, weekday 4"
