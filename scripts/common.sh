# SPDX-License-Identifier: MIT
# Shared by build.sh and test.sh: installing what is missing, and the builds.
# What the builds need is listed once, in .ci/install-deps.

jobs=$(nproc 2>/dev/null || echo 2)

can_install() {
  [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1 &&
    command -v dpkg-query >/dev/null 2>&1
}

# Installs whatever .ci/install-deps lists and the machine lacks, where that
# is possible (root on Debian); true when nothing is missing afterwards.
install_missing() {
  if can_install; then
    [ -z "$(bash .ci/install-deps --missing)" ] || bash .ci/install-deps
    return 0
  fi
  command -v dpkg-query >/dev/null 2>&1 &&
    [ -z "$(bash .ci/install-deps --missing)" ]
}

# The whole suite needs everything.
require_everything() {
  install_missing && return 0
  local missing
  missing=$(bash .ci/install-deps --missing 2>/dev/null | tr '\n' ' ')
  echo "missing: ${missing:-(not a Debian machine)}; as root on Debian 12," \
    "run .ci/install-deps" >&2
  exit 1
}

# The Windows builds need their cross compiler, Wine and lld-link.
mingw_triple() { [ "$1" = x86 ] && echo i686-w64-mingw32 || echo x86_64-w64-mingw32; }
can_build_windows() {
  command -v "$(mingw_triple "$1")-g++-posix" >/dev/null 2>&1 &&
    command -v wine >/dev/null 2>&1 &&
    { command -v lld-link >/dev/null 2>&1 || command -v lld-link-14 >/dev/null 2>&1; }
}

# The Linux cross builds need their cross compiler, and qemu-user to run.
cross_triple() { [ "$1" = aarch64 ] && echo aarch64-linux-gnu || echo s390x-linux-gnu; }
can_build_cross() { command -v "$(cross_triple "$1")-g++" >/dev/null 2>&1; }
can_run_cross() { command -v "qemu-$1" >/dev/null 2>&1; }

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  mkdir -p "$(dirname "$dir")"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCALARITH_WERROR=ON "$@" \
    >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j "$jobs"
}

build_linux() {
  configure_and_build build/linux "$@"
}

# The toolchain file of a tree: x86 and x86_64 are Windows, the others Linux.
toolchain_file() {
  case $1 in
    x86) echo "$PWD/cmake/toolchains/mingw-i686.cmake" ;;
    x86_64) echo "$PWD/cmake/toolchains/mingw-x86_64.cmake" ;;
    *) echo "$PWD/cmake/toolchains/linux-$1.cmake" ;;
  esac
}

# build_windows x86|x86_64 [cmake options...]: build/windows-ARCH
build_windows() {
  local arch=$1
  shift
  configure_and_build "build/windows-$arch" \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file "$arch")" "$@"
}

# build_cross aarch64|s390x [cmake options...]: build/linux-ARCH
build_cross() {
  local arch=$1
  shift
  configure_and_build "build/linux-$arch" \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file "$arch")" "$@"
}
