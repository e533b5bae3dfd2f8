#!/usr/bin/env bash
# Builds the Linux shared library and the 32-bit and 64-bit Windows DLLs,
# installs each into dist/ beside its release archive, and shows a small C
# host and the command-line tool at work.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

ensure_tools
echo "== Linux x86-64"
build_linux
cmake --install build/linux --prefix dist/linux-x86_64 >/dev/null
echo "== Windows x86 (mingw-w64, i686)"
build_windows
cmake --install build/windows-x86 --prefix dist/windows-x86 >/dev/null

echo "== Windows x86-64 (mingw-w64, x86_64)"
build_windows64
cmake --install build/windows-x86_64 --prefix dist/windows-x86_64 >/dev/null
echo "== Release archives"
(cd build/linux && cpack -B "$PWD/../../dist" >/dev/null)
(cd build/windows-x86 && cpack -B "$PWD/../../dist" >/dev/null)
(cd build/windows-x86_64 && cpack -B "$PWD/../../dist" >/dev/null)
rm -rf dist/_CPack_Packages

echo
echo "== dist/"
(cd dist && find . -type f -o -type l | sort)
echo
echo "== A C host on Linux:  dist/linux-x86_64/bin/day_number 2003-12-25"
dist/linux-x86_64/bin/day_number 2003-12-25
echo "== The same host on Windows, under Wine, with calarith.dll"
build/windows-x86/wine-run.sh dist/windows-x86/bin/day_number.exe 12/25/2003 mdy
echo "== The tool, 64-bit Windows:  calarith.exe date 2452999"
build/windows-x86_64/wine-run.sh dist/windows-x86_64/bin/calarith.exe date 2452999
