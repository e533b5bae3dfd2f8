# SPDX-License-Identifier: MIT
# Shared by the build and test scripts: installing what is missing, the
# builds, another user, a copy of the tree.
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

# What a tree or a suite needs that the machine lacks: the missing packages
# of the install-deps groups given, in one line, with a word on the i386
# architecture where one of them needs it; empty when nothing is missing.
# Off Debian, where nothing can be asked, nothing counts as missing.
missing_packages() {
  command -v dpkg-query >/dev/null 2>&1 || return 0
  local missing
  missing=$(bash .ci/install-deps --missing "$@" | tr '\n' ' ')
  missing=${missing% }
  [ -n "$missing" ] || return 0
  printf '%s' "$missing"
  case " $missing" in
    *:i386*) dpkg --print-foreign-architectures 2>/dev/null | grep -qx i386 ||
      printf ' (after dpkg --add-architecture i386)' ;;
  esac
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
# A tree configured before with other options or compilers starts afresh:
# CMake keeps the compilers it found first, whatever a new toolchain file
# or CC and CXX say.
configure_and_build() {
  local dir=$1 options
  shift
  options="CC=${CC:-} CXX=${CXX:-} $*"
  if [ -f "$dir/CMakeCache.txt" ] &&
     [ "$(cat "$dir/.calarith-options" 2>/dev/null)" != "$options" ]; then
    rm -rf "$dir"
  fi
  mkdir -p "$dir"
  printf '%s\n' "$options" >"$dir/.calarith-options"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCALARITH_WERROR=ON "$@" \
    >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j "$jobs"
}

# What a release tree is built with: the libraries, the tool and the
# example, no tests (one option a word).
release_options() { echo -DCALARITH_TESTS=OFF -DCALARITH_BENCH=OFF -DCALARITH_CALC=ON; }

# The Debian 11 root of ARCH (x86_64 or aarch64) that the shipped files
# are built against, where it can be had and clang and lld are here.
release_sysroot() {
  local deb
  deb=$([ "$1" = aarch64 ] && echo arm64 || echo amd64)
  command -v clang >/dev/null 2>&1 || return 1
  command -v ld.lld >/dev/null 2>&1 || command -v ld.lld-14 >/dev/null 2>&1 ||
    return 1
  scripts/sysroot.sh "$deb"
}

# The CMake options of a shipped Linux tree for ARCH (x86_64 or aarch64):
# Debian 12's clang and lld against a Debian 11 root (scripts/sysroot.sh),
# for the older C library floor, where such a root can be had and clang
# and lld are here; else nothing, and the tree is built with the machine's
# own compilers (a cross compiler for aarch64), for its own C library.
release_toolchain() {
  local arch=$1 root
  root=$(release_sysroot "$arch") || return 1
  echo "-DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/toolchains/linux-sysroot.cmake"
  echo "-DCALARITH_SYSROOT=$root"
  echo "-DCALARITH_SYSROOT_ARCH=$arch"
}

build_linux() {
  configure_and_build build/linux "$@"
}

# The toolchain file of a tree: x86 and x86_64 are Windows, wasm32 is
# WebAssembly (emscripten), the others Linux.
toolchain_file() {
  case $1 in
    x86) echo "$PWD/cmake/toolchains/mingw-i686.cmake" ;;
    x86_64) echo "$PWD/cmake/toolchains/mingw-x86_64.cmake" ;;
    wasm32) echo "$PWD/cmake/toolchains/wasm32-emscripten.cmake" ;;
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

# The checks that must not run as root run as nobody when root runs them:
# other_user prints the prefix that runs a command as nobody, and
# give_to_other_user makes the files given nobody's; for any other user
# both do nothing.
other_user() {
  [ "$(id -u)" != 0 ] || echo "setpriv --reuid=nobody --regid=nogroup --clear-groups --"
}
give_to_other_user() {
  [ "$(id -u)" != 0 ] || chown -R nobody:nogroup "$@"
}

# copy_tree SOURCE DEST: the files of a source tree, without its builds
# (build/, dist/, the Python package's) and its history, into DEST.
copy_tree() {
  mkdir -p "$2"
  (cd "$1" && tar cf - --exclude=./build --exclude=./dist --exclude=./.git \
     --exclude=./python/build --exclude='./python/*.egg-info' .) |
    (cd "$2" && tar xf -)
}
