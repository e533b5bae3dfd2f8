#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Linux shared and static libraries and the 32-bit and 64-bit
# Windows DLLs, installs each into dist/ beside its release archive, and
# shows the command-line tool and a small C host at work.  As root on
# Debian it first installs what is missing; elsewhere it builds what the
# machine can and says what it left out.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

install_missing || true
skipped=()
skipped_cross=0
package() { (cd "$1" && cpack -B "$PWD/../../dist" >/dev/null); }

echo "== Linux ($(uname -m))"
build_linux
linux_tree=dist/linux-$(uname -m)
cmake --install build/linux --prefix "$linux_tree" >/dev/null
package build/linux

if can_build_cross aarch64; then
  echo "== Linux aarch64 (cross)"
  build_cross aarch64
  cmake --install build/linux-aarch64 --prefix dist/linux-aarch64 >/dev/null
  package build/linux-aarch64
else
  skipped_cross=1
fi

for arch in x86 x86_64; do
  if can_build_windows $arch; then
    echo "== Windows $arch (mingw-w64)"
    build_windows $arch
    cmake --install build/windows-$arch --prefix dist/windows-$arch >/dev/null
    package build/windows-$arch
  else
    skipped+=("dist/windows-$arch")
  fi
done
rm -rf dist/_CPack_Packages

echo
echo "== dist/"
(cd dist && find . -type f -o -type l | sort)
echo
echo "== The tool:  $linux_tree/bin/calarith date 2452999"
"$linux_tree/bin/calarith" date 2452999
echo "== A C host:  build/linux/bin/day_number 2003-12-25"
build/linux/bin/day_number 2003-12-25
if [ -d dist/linux-aarch64 ] && can_run_cross aarch64; then
  echo "== The tool on ARM64, under qemu:  calarith date 2452999"
  qemu-aarch64 -L /usr/aarch64-linux-gnu dist/linux-aarch64/bin/calarith date 2452999
fi
if [ -d build/windows-x86 ] && can_build_windows x86; then
  echo "== The same host on 32-bit Windows, under Wine, with calarith.dll"
  build/windows-x86/wine-run.sh build/windows-x86/bin/day_number.exe 12/25/2003 mdy
fi
if ((skipped_cross)); then
  echo
  echo "Skipped dist/linux-aarch64: it needs the aarch64-linux-gnu cross" \
    "compiler, which Debian's packages" \
    "$(bash .ci/install-deps --list cross | tr '\n' ' ')provide;" \
    "as root on Debian 12, .ci/install-deps installs them."
fi
if ((${#skipped[@]})); then
  echo
  echo "Skipped ${skipped[*]}: they need the mingw-w64 cross compilers, Wine" \
    "and lld-link, which Debian's packages" \
    "$(bash .ci/install-deps --list windows | tr '\n' ' ')provide;" \
    "as root on Debian 12, .ci/install-deps installs them."
fi
