#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Linux shared and static libraries and the 32-bit and 64-bit
# Windows DLLs, installs each into dist/ beside its release archive, its
# SPDX document and the checksums of them all (dist/SHA256SUMS), and shows
# the command-line tool and a small C host at work.  As root on
# Debian it first installs what is missing; elsewhere it builds what the
# machine can and says what it left out.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

install_missing || true
# Every artefact takes its time stamps from the last commit, unless the
# caller chose one: the release rebuilds to the same bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=$(stat -c %Y CHANGELOG.md)
fi
export SOURCE_DATE_EPOCH
skipped=()  # tree:install-deps group
ship() {
  cmake --install "build/release/$1" --prefix "dist/$1" >/dev/null
  python3 scripts/release-archive.py "build/release/$1" dist >/dev/null
}

rm -rf dist
# The Linux trees for the C library of Debian 11 and later where its root
# can be had (release_toolchain); else for this machine's.
linux_tree=linux-$(uname -m)
if mapfile -t old < <(release_toolchain "$(uname -m)") && ((${#old[@]})); then
  echo "== Linux ($(uname -m), against Debian 11's root: glibc 2.17 and later)"
else
  old=()
  echo "== Linux ($(uname -m), for this machine's glibc)"
  skipped+=("the older glibc floor:old_glibc")
fi
configure_and_build "build/release/$linux_tree" $(release_options) "${old[@]}"
ship "$linux_tree"

# The ARM64 tree where the machine has the ARM64 cross tools (and qemu,
# which shows it at work), then against the ARM64 root where it can be had.
if can_build_cross aarch64 && mapfile -t old < <(release_toolchain aarch64) &&
   ((${#old[@]})); then
  echo "== Linux aarch64 (cross, Debian 11's root)"
  configure_and_build build/release/linux-aarch64 $(release_options) "${old[@]}"
  ship linux-aarch64
elif can_build_cross aarch64; then
  echo "== Linux aarch64 (cross, for Debian 12's glibc)"
  configure_and_build build/release/linux-aarch64 $(release_options) \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file aarch64)"
  ship linux-aarch64
else
  skipped+=(linux-aarch64:cross_aarch64)
fi

for arch in x86 x86_64; do
  if can_build_windows $arch; then
    echo "== Windows $arch (mingw-w64)"
    configure_and_build "build/release/windows-$arch" $(release_options) \
      -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file $arch)"
    ship "windows-$arch"
  else
    skipped+=("windows-$arch:windows_$arch")
  fi
done
# The packages of a group are here, and so is the command that needs them
# (off Debian nothing can be asked of the packages).
have() { [ -z "$(missing_packages "$1")" ] && command -v "$2" >/dev/null 2>&1; }
if have databases pg_config; then
  pg_major=$(pg_config --version | sed 's/^PostgreSQL \([0-9]*\).*/\1/')
  pg_tree=postgresql-$pg_major-$linux_tree
  extension=$(sed -n "s/^default_version = '\(.*\)'$/\1/p" sql/postgresql/calarith.control)
  echo "== the PostgreSQL extension $extension (PGXS), in dist/$pg_tree"
  # Built out of the source tree, which it leaves as it was.
  rm -rf build/release/postgresql "dist/$pg_tree"
  mkdir -p build/release/postgresql
  make -s -C build/release/postgresql -f "$PWD/sql/postgresql/Makefile" \
    CALARITH_BUILD="$PWD/build/release/$linux_tree" \
    DESTDIR="$PWD/dist/$pg_tree" install >/dev/null
  python3 scripts/release-archive.py --tree "dist/$pg_tree" \
    "calarith-postgresql-$extension-pg$pg_major-$linux_tree" "$extension" dist >/dev/null
else
  skipped+=("postgresql-15-$linux_tree:databases")
fi
if have python python3 && /usr/bin/python3 -c 'import build' 2>/dev/null; then
  echo "== the Python package (sdist and wheel)"
  # The wheel for Debian 11's C library (manylinux_2_17), as the Linux
  # trees are, where its root can be had.
  CALARITH_SYSROOT=$(release_sysroot "$(uname -m)" || true) \
    python3 scripts/python-dist.py dist
else
  skipped+=(python:python)
fi
if have debian dpkg-buildpackage; then
  echo "== Debian packages (libcalarith0, libcalarith-dev, calarith, the extensions, python3-calarith)"
  DEB_BUILD_OPTIONS=nocheck scripts/build-debs.sh dist build/debian >/dev/null
else
  skipped+=(debian:debian)
fi
# The .NET package carries the four native trees.
if command -v dotnet >/dev/null 2>&1 && [ "$linux_tree" = linux-x86_64 ] &&
   [ -d dist/linux-aarch64 ] && [ -d dist/windows-x86 ] && [ -d dist/windows-x86_64 ]; then
  echo "== the .NET package (NuGet)"
  dotnet/pack.sh dist dist >/dev/null
else
  skipped+=(Calarith.nupkg:dotnet)
fi
# The WebAssembly module, in the npm package and in the documentation site,
# whose "Try it" page runs it.
if have web emcc && command -v npm >/dev/null 2>&1; then
  echo "== WebAssembly (emscripten): the npm package and the documentation site"
  configure_and_build build/release/wasm32 $(release_options) \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file wasm32)"
  js/pack.sh build/release/wasm32 dist >/dev/null
  /usr/bin/python3 docs/site/build.py --out dist/site \
    --wasm build/release/wasm32/bin/calarith.wasm >/dev/null
else
  skipped+=("calarith-*.tgz and site/:web")
fi
# Checksums of every release file, as sha256sum -c reads them.
(cd dist && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' |
  LC_ALL=C sort | xargs sha256sum >SHA256SUMS)

echo
echo "== dist/"
(cd dist && find . -type f -o -type l | sort)
echo
echo "== The tool:  dist/$linux_tree/bin/calarith date 2452999"
"dist/$linux_tree/bin/calarith" date 2452999
echo "== A C host:  build/release/$linux_tree/bin/day_number 2003-12-25"
"build/release/$linux_tree/bin/day_number" 2003-12-25
if [ -d dist/linux-aarch64 ] && can_run_cross aarch64; then
  echo "== The tool on ARM64, under qemu:  calarith date 2452999"
  qemu-aarch64 -L /usr/aarch64-linux-gnu dist/linux-aarch64/bin/calarith date 2452999
fi
if [ -d dist/windows-x86 ]; then
  echo "== The same host on 32-bit Windows, under Wine, with calarith.dll"
  build/release/windows-x86/wine-run.sh \
    build/release/windows-x86/bin/day_number.exe 12/25/2003 mdy
fi
if [ -f build/release/wasm32/js/package/index.js ]; then
  echo "== The npm package's WebAssembly in Node:  fromJdn(2452999, \"J\")"
  node --input-type=module -e "import { fromJdn } from '$PWD/build/release/wasm32/js/package/index.js';
console.log(fromJdn(2452999, 'J'));"
  echo "== The documentation site:  dist/site/index.html (Try it: dist/site/try.html)"
fi
for entry in "${skipped[@]}"; do
  tree=${entry%%:*} group=${entry#*:}
  if [ "$group" = dotnet ]; then
    echo
    echo "Skipped dist/$tree: it needs the .NET SDK 10 (dotnet) and the four" \
      "native trees (Linux x86-64 and ARM64, Windows x86 and x86-64)."
    continue
  fi
  if [ "$group" = old_glibc ]; then
    echo
    echo "Built the Linux trees for this machine's glibc, not Debian 11's:" \
      "that needs clang, lld and the Debian 11 roots, which" \
      "scripts/sysroot.sh makes once as root (debootstrap)."
    continue
  fi
  needs=$(missing_packages "$group")
  [ -n "$needs" ] || needs=$(bash .ci/install-deps --list "$group" | tr '\n' ' ')
  echo
  echo "Skipped dist/$tree: it needs ${needs% }; as root on Debian 12," \
    ".ci/install-deps installs them."
done
