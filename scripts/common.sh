# Shared by build.sh and test.sh: the tools the builds need, installed on
# Debian when missing and running as root, and the two main builds.

jobs=$(nproc 2>/dev/null || echo 2)

ensure_tools() {
  local missing=()
  for tool in cmake g++ clang i686-w64-mingw32-g++-posix \
    x86_64-w64-mingw32-g++-posix wine lld-link pkg-config; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  [ -e /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
  [ -e /usr/include/date/julian.h ] || missing+=(libhowardhinnant-date-dev)
  [ -d /usr/share/zoneinfo/Asia ] || missing+=(tzdata)
  [ -e /usr/lib/wine/wine64 ] || missing+=(wine64)
  ((${#missing[@]} == 0)) && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "== installing what is missing: ${missing[*]}"
    bash .ci/install-deps
  else
    echo "missing: ${missing[*]}; as root on Debian 12, run .ci/install-deps" >&2
    exit 1
  fi
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCALARITH_WERROR=ON "$@" \
    >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j "$jobs"
}

build_linux() {
  mkdir -p build
  configure_and_build build/linux "$@"
}

build_windows() {
  mkdir -p build
  configure_and_build build/windows-x86 \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" "$@"
}

build_windows64() {
  mkdir -p build
  configure_and_build build/windows-x86_64 \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-x86_64.cmake" "$@"
}
