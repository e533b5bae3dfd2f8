#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the whole test suite, the same tests in every build:
#   - natively (g++), and with -m32 for the 32-bit arithmetic of the DLL;
#   - against the real 32-bit and 64-bit DLLs under Wine (mingw-w64);
#   - cross-built for ARM64 and for big-endian s390x, under qemu-user;
#   - under AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz
#     targets (clang), and the time zone threads under ThreadSanitizer;
#   - the library alone with clang and libc++.
# The exhaustive sweeps walk every day number natively and every Nth block
# of days elsewhere; the whole-array sweep, which compares each vector
# level with the single-date functions, walks every 32nd natively (every
# block under "ctest -L sweep" in a build of the defaults).  Then the
# hosts: the Python package, the PostgreSQL extension, the .NET package,
# the npm package (WebAssembly, in Node) and the documentation site (in
# headless Chromium), the Debian packages.  Last, the release is
# built twice and compared, and its Linux trees run on Debian 11's C
# library.  Each is a stage of the table at the end (scripts/stages.sh):
#   ./test.sh              every stage
#   ./test.sh STAGE...     only those, with their summary line
#   ./test.sh --list       the stages, one a line
# A suite whose packages (.ci/install-deps) the machine lacks is skipped,
# and the summary names them; where the run installs them (root on
# Debian), a missing one fails its suite.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

. scripts/stages.sh

# ctest_in DIR [ctest options...]
ctest_in() {
  local dir=$1
  shift
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@")
}

# The suites, each a function: the builds and their ctest runs first, then
# the hosts, the packages and the release.
suite_native() {
  build_linux -DCALARITH_BATCH_SWEEP_STRIDE=32 -DCALARITH_CALC=ON &&
    ctest_in build/linux
}
suite_wine() {
  build_windows x86 -DCALARITH_SWEEP_STRIDE=256 && ctest_in build/windows-x86
}
suite_wine64() {
  build_windows x86_64 -DCALARITH_SWEEP_STRIDE=256 \
    -DCALARITH_BATCH_SWEEP_STRIDE=4096 &&
    ctest_in build/windows-x86_64
}
suite_i686() {
  configure_and_build build/linux-i686 \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file i686)" -DCALARITH_SWEEP_STRIDE=4 \
    -DCALARITH_BATCH_SWEEP_STRIDE=64 &&
    ctest_in build/linux-i686
}
suite_arm64() {
  build_cross aarch64 -DCALARITH_SWEEP_STRIDE=16 \
    -DCALARITH_BATCH_SWEEP_STRIDE=512 && ctest_in build/linux-aarch64
}
suite_s390x() {
  build_cross s390x -DCALARITH_SWEEP_STRIDE=32 \
    -DCALARITH_BATCH_SWEEP_STRIDE=512 && ctest_in build/linux-s390x
}
suite_sanitizers() {
  CC=clang CXX=clang++ configure_and_build build/sanitize \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALARITH_SANITIZE=address,undefined \
    -DCALARITH_FUZZ=ON -DCALARITH_FUZZ_SECONDS="${CALARITH_FUZZ_SECONDS:-60}" \
    -DCALARITH_SWEEP_STRIDE=1024 && ctest_in build/sanitize
}
# The library alone and its suite with clang and libc++ (the consumer
# cases, which build with the machine's default compilers, left out).
suite_libcxx() {
  local flags=-stdlib=libc++
  CC=clang CXX=clang++ configure_and_build build/libcxx \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" \
    -DCALARITH_TOOL=OFF -DCALARITH_SQLITE=OFF -DCALARITH_EXAMPLES=OFF \
    -DCALARITH_SWEEP_STRIDE=64 -DCALARITH_BATCH_SWEEP_STRIDE=1024 &&
    ctest_in build/libcxx -LE package
}
suite_tsan() {
  CC=clang CXX=clang++ configure_and_build build/tsan \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALARITH_SANITIZE=thread &&
    ctest_in build/tsan -L tz
}
# The Python suite on the wheel as the release builds it: for Debian 11's C
# library where its root can be had.
suite_python() {
  CALARITH_SYSROOT=$(release_sysroot "$(uname -m)" || true) python/run-tests.sh
}
suite_postgresql() {
  [ -d build/linux ] || { skip "needs the native build"; return 1; }
  sql/postgresql/run-tests.sh build/linux
}
# The .NET package, made from the four trees built above.
suite_dotnet() {
  command -v dotnet >/dev/null 2>&1 || { lacks "the .NET SDK 10"; return 1; }
  local tree native=build/dotnet-native
  for tree in linux linux-aarch64 windows-x86 windows-x86_64; do
    [ -d "build/$tree" ] ||
      { skip "needs the native, ARM64 and Windows builds"; return 1; }
  done
  rm -rf "$native"
  for tree in linux-x86_64:linux linux-aarch64:linux-aarch64 \
              windows-x86:windows-x86 windows-x86_64:windows-x86_64; do
    cmake --install "build/${tree#*:}" --prefix "$native/${tree%%:*}" >/dev/null
  done
  dotnet/run-tests.sh "$native"
}
# The npm package, packed from a WebAssembly build as the release packs it,
# installed into an empty folder and tested there in Node against the
# native build's answers.
suite_js() {
  [ -f build/linux/js-sample.bin ] || { skip "needs the native build"; return 1; }
  command -v npm >/dev/null 2>&1 || { lacks npm; return 1; }
  configure_and_build build/wasm32 -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file wasm32)" &&
    rm -rf build/wasm32/npm && js/pack.sh build/wasm32 build/wasm32/npm >/dev/null &&
    js/run-tests.sh build/wasm32/npm/calarith-*.tgz build/linux
}
# The documentation site made from the same module, in headless Chromium,
# and the npm package imported there as an ES module; the screenshot of
# the site's "Try it" page goes to dist/.
suite_site() {
  local tarball
  tarball=$(ls build/wasm32/npm/calarith-*.tgz 2>/dev/null) &&
    [ -x build/linux/bin/calarith ] ||
    { skip "needs the native and the JavaScript builds"; return 1; }
  /usr/bin/python3 docs/site/build.py --wasm build/wasm32/bin/calarith.wasm \
    --out build/site >/dev/null && mkdir -p dist &&
    docs/site/run-tests.sh build/site build/linux \
      "$PWD/dist/site-screenshot.png" "$tarball"
}
# The Calc add-in made from the native build, installed into a private
# profile and recomputed headless.
suite_calc() {
  [ -f build/linux/lib/calc/calarith_calc.so ] || { skip "needs the native build"; return 1; }
  rm -rf build/calc &&
    /usr/bin/python3 calc/pack.py build/calc "linux-$(uname -m)=build/linux" >/dev/null &&
    calc/tests/run-tests.sh build/calc/calarith-calc-*.oxt build/linux/bin/calarith
}
suite_debian() {
  [ "$(id -u)" = 0 ] || { skip "installing them needs root"; return 1; }
  scripts/check-debian.sh
}
suite_reproducible() { scripts/check-reproducible.sh; }
suite_old_glibc() {
  [ "$(id -u)" = 0 ] || { skip "its chroot needs root"; return 1; }
  local status=0
  scripts/check-old-glibc.sh || status=$?
  [ "$status" != 2 ] || lacks "the Debian 11 roots, which could not be made here"
  return "$status"
}

# name | the install-deps groups it needs | what it does | its function
stages=(
  "native|linux tests|g++, the whole suite|suite_native"
  "wine|windows_x86 tests|the 32-bit DLL (mingw-w64) under Wine|suite_wine"
  "wine64|windows_x86_64 tests|the 64-bit DLL (mingw-w64) under Wine|suite_wine64"
  "i686|i686 tests|32-bit x86 Linux, the DLL's 32-bit arithmetic (g++ -m32)|suite_i686"
  "arm64|cross_aarch64 tests|ARM64 Linux under qemu (aarch64-linux-gnu)|suite_arm64"
  "s390x|cross_s390x tests|big-endian s390x Linux under qemu (s390x-linux-gnu)|suite_s390x"
  "sanitizers|tests|AddressSanitizer, UndefinedBehaviorSanitizer and fuzzing (clang)|suite_sanitizers"
  "tsan|tests|the time zone threads under ThreadSanitizer (clang)|suite_tsan"
  "libcxx|linux tests libcxx|the library and its suite with clang and libc++|suite_libcxx"
  "python|linux python|the Python package: wheel, venv, pytest|suite_python"
  "postgresql|linux databases|the extension on a private server: pg_regress|suite_postgresql"
  "dotnet||the NuGet package: xunit from a local feed, published per runtime|suite_dotnet"
  "js|linux web|the npm package on WebAssembly: node --test from the tarball, tsc|suite_js"
  "site|web browser|the documentation site in headless Chromium: Try it against the tool, every link|suite_site"
  "calc|linux calc|the LibreOffice Calc add-in: unopkg into a private profile, the sample sheet recomputed headless|suite_calc"
  "debian|linux debian|the Debian packages: built, lintian, installed, the autopkgtest, removed|suite_debian"
  "reproducible|linux python debian|the release: build.sh twice, compared|suite_reproducible"
  "old-glibc|linux old_glibc cross_aarch64|the shipped Linux trees: their glibc floor, run on Debian 11|suite_old_glibc"
)
test_main native "$@"
