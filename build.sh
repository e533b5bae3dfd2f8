#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release into dist/, a step a row of the table below (the same
# runner as test.sh's, scripts/stages.sh):
#   ./build.sh            every step: dist/ made anew
#   ./build.sh STEP...    only those, into the dist/ that is there
#   ./build.sh --list     the steps, one a line
# The steps: the Linux libraries and tool for this machine's processor and
# for ARM64, the 32-bit and 64-bit Windows DLLs, each installed into
# dist/ beside its release archive and SPDX document; the PostgreSQL
# extension, the Python sdist and wheel, the Debian packages, the NuGet
# package, the Calc add-in, the npm package (WebAssembly) and the
# documentation site (dist/site/).  Then the checksums of every release file
# (dist/SHA256SUMS), and the tool, a small C host and the module at work:
# natively, under qemu, under Wine and in Node.  As root on Debian it first
# installs what is missing; elsewhere it builds what the machine can and
# says what it left out.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
. scripts/stages.sh

# Every artefact takes its time stamps from the last commit, unless the
# caller chose one: the release rebuilds to the same bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=$(stat -c %Y CHANGELOG.md)
fi
export SOURCE_DATE_EPOCH
ship() {
  cmake --install "build/release/$1" --prefix "dist/$1" >/dev/null &&
    python3 scripts/release-archive.py "build/release/$1" dist >/dev/null
}
linux_tree=linux-$(uname -m)
# What a step lacks, in the words of install-deps' group GROUP.
lacks_group() {
  local needs
  needs=$(missing_packages "$1")
  [ -n "$needs" ] || needs=$(bash .ci/install-deps --list "$1" | tr '\n' ' ')
  lacks "${needs% }; as root on Debian 12, .ci/install-deps installs them"
}
# The packages of a group are here, and so is the command that needs them
# (off Debian nothing can be asked of the packages).
have() { [ -z "$(missing_packages "$1")" ] && command -v "$2" >/dev/null 2>&1; }

# The Linux tree for the C library of Debian 11 and later where its root
# can be had (release_toolchain); else for this machine's.
step_linux() {
  local old
  if mapfile -t old < <(release_toolchain "$(uname -m)") && ((${#old[@]})); then
    echo "(against Debian 11's root: glibc 2.17 and later)"
  else
    old=()
    echo "(for this machine's glibc, not Debian 11's: that needs clang, lld" \
      "and the Debian 11 roots, which scripts/sysroot.sh makes once as root" \
      "with debootstrap)"
  fi
  configure_and_build "build/release/$linux_tree" $(release_options) "${old[@]}" &&
    ship "$linux_tree"
}
# The ARM64 tree where the machine has the ARM64 cross tools, against the
# ARM64 root where it can be had.
step_aarch64() {
  local old
  can_build_cross aarch64 || { lacks_group cross_aarch64; return 1; }
  if mapfile -t old < <(release_toolchain aarch64) && ((${#old[@]})); then
    echo "(cross, against Debian 11's root)"
  else
    old=("-DCMAKE_TOOLCHAIN_FILE=$(toolchain_file aarch64)")
    echo "(cross, for Debian 12's glibc)"
  fi
  configure_and_build build/release/linux-aarch64 $(release_options) "${old[@]}" &&
    ship linux-aarch64
}
step_windows() {
  local arch=$1
  can_build_windows "$arch" || { lacks_group "windows_$arch"; return 1; }
  configure_and_build "build/release/windows-$arch" $(release_options) \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file "$arch")" && ship "windows-$arch"
}
step_windows_x86() { step_windows x86; }
step_windows_x86_64() { step_windows x86_64; }
step_postgresql() {
  local pg_major pg_tree extension
  have databases pg_config || { lacks_group databases; return 1; }
  pg_major=$(pg_config --version | sed 's/^PostgreSQL \([0-9]*\).*/\1/')
  pg_tree=postgresql-$pg_major-$linux_tree
  extension=$(sed -n "s/^default_version = '\(.*\)'$/\1/p" sql/postgresql/calarith.control)
  echo "(the extension $extension, PGXS, in dist/$pg_tree)"
  # Built out of the source tree, which it leaves as it was.
  rm -rf build/release/postgresql "dist/$pg_tree"
  mkdir -p build/release/postgresql
  make -s -C build/release/postgresql -f "$PWD/sql/postgresql/Makefile" \
    CALARITH_BUILD="$PWD/build/release/$linux_tree" \
    DESTDIR="$PWD/dist/$pg_tree" install >/dev/null &&
    python3 scripts/release-archive.py --tree "dist/$pg_tree" \
      "calarith-postgresql-$extension-pg$pg_major-$linux_tree" "$extension" dist >/dev/null
}
# The wheel for Debian 11's C library (manylinux_2_17), as the Linux trees
# are, where its root can be had.
step_python() {
  { have python python3 && /usr/bin/python3 -c 'import build' 2>/dev/null; } ||
    { lacks_group python; return 1; }
  CALARITH_SYSROOT=$(release_sysroot "$(uname -m)" || true) \
    python3 scripts/python-dist.py dist
}
step_debian() {
  have debian dpkg-buildpackage || { lacks_group debian; return 1; }
  DEB_BUILD_OPTIONS=nocheck scripts/build-debs.sh dist build/debian >/dev/null
}
# The NuGet package carries the four native trees.
step_dotnet() {
  command -v dotnet >/dev/null 2>&1 || { lacks "the .NET SDK 10 (dotnet)"; return 1; }
  [ "$linux_tree" = linux-x86_64 ] && [ -d dist/linux-aarch64 ] &&
    [ -d dist/windows-x86 ] && [ -d dist/windows-x86_64 ] ||
    { skip "it needs the four native trees (Linux x86-64 and ARM64, Windows x86 and x86-64)"; return 1; }
  dotnet/pack.sh dist dist >/dev/null
}
# The Calc add-in carries the native library of each tree that has one.
step_calc() {
  local tree trees=()
  have calc unopkg || { lacks_group calc; return 1; }
  for tree in "$linux_tree" linux-aarch64 windows-x86_64; do
    [ ! -d "build/release/$tree/lib/calc" ] || trees+=("build/release/$tree")
  done
  ((${#trees[@]})) || { skip "it needs a Linux or a 64-bit Windows tree"; return 1; }
  /usr/bin/python3 calc/pack.py dist "${trees[@]}" >/dev/null
}
# The WebAssembly module, in the npm package and in the documentation site,
# whose "Try it" page runs it.
step_wasm() {
  { have web emcc && command -v npm >/dev/null 2>&1; } || { lacks_group web; return 1; }
  configure_and_build build/release/wasm32 $(release_options) \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file wasm32)" &&
    js/pack.sh build/release/wasm32 dist >/dev/null &&
    /usr/bin/python3 docs/site/build.py --out dist/site \
      --wasm build/release/wasm32/bin/calarith.wasm >/dev/null
}

# name (the part of dist/ it makes) | groups | what it builds | its function
stages=(
  "$linux_tree||the Linux libraries, the tool and the C host|step_linux"
  "linux-aarch64||the same for ARM64 Linux|step_aarch64"
  "windows-x86||the 32-bit Windows DLL (mingw-w64)|step_windows_x86"
  "windows-x86_64||the 64-bit Windows DLL (mingw-w64)|step_windows_x86_64"
  "postgresql||the PostgreSQL extension (PGXS)|step_postgresql"
  "python||the Python package (sdist and wheel)|step_python"
  "debian||the Debian packages (libcalarith0, libcalarith-dev, calarith, the extensions, python3-calarith)|step_debian"
  "dotnet||the .NET package (NuGet)|step_dotnet"
  "calc||the LibreOffice Calc add-in (.oxt)|step_calc"
  "wasm||WebAssembly (emscripten): the npm package and the documentation site|step_wasm"
)
# A whole build starts from an empty dist/.
build_prepare() {
  install_missing || true
  (($#)) || rm -rf dist
  mkdir -p dist
}
run_stages build_prepare "$@"

# Checksums of every release file, as sha256sum -c reads them.
(cd dist && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' |
  LC_ALL=C sort | xargs sha256sum >SHA256SUMS)

echo
echo "== dist/"
(cd dist && find . -type f -o -type l | sort)
if [ -x "dist/$linux_tree/bin/calarith" ]; then
  echo
  echo "== The tool:  dist/$linux_tree/bin/calarith date 2452999"
  "dist/$linux_tree/bin/calarith" date 2452999
  echo "== A C host:  build/release/$linux_tree/bin/day_number 2003-12-25"
  "build/release/$linux_tree/bin/day_number" 2003-12-25
fi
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
status=0
for r in "${results[@]}"; do
  case $r in
    *": passed") ;;
    *": skipped (needs "*) needs=${r#*: skipped (needs }
      echo; echo "Skipped ${r%%: *}: it needs ${needs%)}." ;;
    *": skipped ("*) needs=${r#*: skipped (}
      echo; echo "Skipped ${r%%: *}: ${needs%)}." ;;
    *) echo; echo "$r"; status=1 ;;
  esac
done
exit $status
