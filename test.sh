#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the whole test suite, the same tests in every build:
#   - natively (g++), and with -m32 for the 32-bit arithmetic of the DLL;
#   - against the real 32-bit and 64-bit DLLs under Wine (mingw-w64);
#   - cross-built for ARM64 and for big-endian s390x, under qemu-user;
#   - under AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz
#     targets (clang), and the time zone threads under ThreadSanitizer.
# The exhaustive sweeps walk every day number natively and every Nth block
# of days elsewhere.  Then the hosts: the Python package, the PostgreSQL
# extension, the .NET package, the Debian packages.  Last, the release is
# built twice and compared.  A suite whose packages (.ci/install-deps) the
# machine lacks is skipped, and the summary names them.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

install_missing || true
results=()
# Every suite removes what it makes in the temporary folder; the run checks
# that none of calarith's names is left there at its end.
temporary() {
  find "${TMPDIR:-/tmp}" -mindepth 1 -maxdepth 1 -name 'calarith*' | LC_ALL=C sort
}
temporary_before=$(temporary)
run_ctest() {
  local name=$1 dir=$2
  shift 2
  echo "== $name: tests"
  if (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@"); then
    results+=("$name: passed")
  else
    results+=("$name: FAILED")
  fi
}
# ready NAME GROUP...: whether the packages that suite NAME needs are here;
# if not, the suite is skipped, and the summary says what it needs.
ready() {
  local name=$1 missing
  shift
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "== $name: skipped, it needs $missing"
  results+=("$name: skipped (needs $missing)")
  return 1
}

if ready native linux tests; then
  echo "== native (g++): build"
  build_linux
  run_ctest native build/linux
fi

if ready wine windows_x86 tests; then
  echo "== Windows DLL under Wine (mingw-w64): build"
  build_windows x86 -DCALARITH_SWEEP_STRIDE=256
  run_ctest wine build/windows-x86
fi

if ready wine64 windows_x86_64 tests; then
  echo "== 64-bit Windows DLL under Wine (mingw-w64): build"
  build_windows x86_64 -DCALARITH_SWEEP_STRIDE=256
  run_ctest wine64 build/windows-x86_64
fi

if ready "i686 (-m32)" i686 tests; then
  echo "== 32-bit x86 Linux, the DLL's portable arithmetic (g++ -m32): build"
  configure_and_build build/linux-i686 \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file i686)" -DCALARITH_SWEEP_STRIDE=4
  run_ctest "i686 (-m32)" build/linux-i686
fi

if ready "arm64 (qemu)" cross_aarch64 tests; then
  echo "== ARM64 Linux under qemu (aarch64-linux-gnu): build"
  build_cross aarch64 -DCALARITH_SWEEP_STRIDE=16
  run_ctest "arm64 (qemu)" build/linux-aarch64
fi

if ready "s390x (qemu)" cross_s390x tests; then
  echo "== big-endian s390x Linux under qemu (s390x-linux-gnu): build"
  build_cross s390x -DCALARITH_SWEEP_STRIDE=32
  run_ctest "s390x (qemu)" build/linux-s390x
fi

if ready "address+undefined sanitizers" tests; then
  echo "== sanitizers and fuzzing (clang): build"
  CC=clang CXX=clang++ configure_and_build build/sanitize \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALARITH_SANITIZE=address,undefined \
    -DCALARITH_FUZZ=ON -DCALARITH_FUZZ_SECONDS="${CALARITH_FUZZ_SECONDS:-60}" \
    -DCALARITH_SWEEP_STRIDE=1024
  run_ctest "address+undefined sanitizers" build/sanitize
fi

if ready "thread sanitizer" tests; then
  echo "== thread sanitizer (clang): build"
  CC=clang CXX=clang++ configure_and_build build/tsan \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALARITH_SANITIZE=thread
  run_ctest "thread sanitizer" build/tsan -L tz
fi

if ready python linux python; then
  echo "== the Python package: wheel, venv, pytest"
  if python/run-tests.sh; then
    results+=("python: passed")
  else
    results+=("python: FAILED")
  fi
fi

if ready PostgreSQL linux databases; then
  echo "== the PostgreSQL extension on a private server: pg_regress"
  if [ -d build/linux ] && sql/postgresql/run-tests.sh build/linux; then
    results+=("PostgreSQL: passed")
  else
    results+=("PostgreSQL: FAILED")
  fi
fi

# The .NET package, made from the four trees built above.
if ! command -v dotnet >/dev/null 2>&1; then
  echo "== .NET: skipped, it needs the .NET SDK 10 (dotnet)"
  results+=(".NET: skipped (needs the .NET SDK 10)")
elif [ -d build/linux ] && [ -d build/linux-aarch64 ] && [ -d build/windows-x86 ] &&
     [ -d build/windows-x86_64 ]; then
  echo "== the .NET package (NuGet): xunit from a local feed, published per runtime"
  native=build/dotnet-native
  rm -rf "$native"
  for tree in linux-x86_64:linux linux-aarch64:linux-aarch64 \
              windows-x86:windows-x86 windows-x86_64:windows-x86_64; do
    cmake --install "build/${tree#*:}" --prefix "$native/${tree%%:*}" >/dev/null
  done
  if dotnet/run-tests.sh "$native"; then
    results+=(".NET: passed")
  else
    results+=(".NET: FAILED")
  fi
else
  echo "== .NET: skipped, it needs the native, ARM64 and both Windows builds"
  results+=(".NET: skipped (needs the native, ARM64 and Windows builds)")
fi

if ready "Debian packages" linux debian; then
  echo "== Debian packages: built, lintian, installed, the autopkgtest, removed"
  if [ "$(id -u)" != 0 ]; then
    results+=("Debian packages: skipped (installing them needs root)")
  elif scripts/check-debian.sh; then
    results+=("Debian packages: passed")
  else
    results+=("Debian packages: FAILED")
  fi
fi

if ready "reproducible release" linux python debian; then
  echo "== reproducible release: build.sh twice, compared"
  if scripts/check-reproducible.sh; then
    results+=("reproducible release: passed")
  else
    results+=("reproducible release: FAILED")
  fi
fi

left=$(LC_ALL=C comm -13 <(printf '%s\n' "$temporary_before") <(temporary) | grep . || true)
if [ -n "$left" ]; then
  echo "== temporary files left behind:"
  printf '  %s\n' $left
  results+=("temporary files: FAILED")
else
  results+=("temporary files: passed")
fi

echo
printf '%s\n' "${results[@]}"
passed=0 failed=0 skipped=0
for r in "${results[@]}"; do
  case $r in
    *": passed") passed=$((passed + 1)) ;;
    *": FAILED") failed=$((failed + 1)) ;;
    *) skipped=$((skipped + 1)) ;;
  esac
done
if ((skipped)); then
  echo "$passed passed, $failed failed, $skipped skipped"
else
  echo "$passed passed, $failed failed"
fi
# Whatever else a machine lacks, a run without the native suite proves
# nothing: it fails.
case " ${results[*]} " in
  *" native: passed "* | *" native: FAILED "*) ;;
  *) echo "the native suite did not run"; exit 1 ;;
esac
exit $(( failed > 0 ))
