#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds and runs a user's program against calarith as users get it.
#   run.sh cmake BUILD WORK       install BUILD into WORK, find_package it
#   run.sh pkgconfig BUILD WORK   the same with pkg-config and cc
#   run.sh static BUILD WORK      cc -static against the installed libcalarith.a
#   run.sh archive BUILD WORK     the release tarball: what its top folder holds
#   run.sh versions BUILD WORK VERSION PLATFORM NODE
#                                 the version in the header, the .pc, the
#                                 CMake package, the soname, the tool and the
#                                 archive name agree; the ten exports are in
#                                 the version node NODE
#   run.sh subproject BUILD WORK SOURCE
#                                 a parent project with calarith as a
#                                 subproject: library targets only
#   run.sh libdir BUILD WORK SOURCE
#                                 a build of SOURCE with the packager's
#                                 -DCMAKE_INSTALL_LIBDIR=lib64: every file
#                                 and path follows it
#   run.sh buildsh BUILD WORK SOURCE
#                                 ./build.sh in a copy of SOURCE, not as root
#                                 and with no cross toolchain on PATH: the
#                                 native Linux tree, and a word on what was
#                                 skipped
#   run.sh zip BUILD WORK EMULATOR CC TOOLCHAIN
#                                 unpack the release zip, link a mingw host
#                                 against it and run it under Wine; resolve
#                                 calarith::calarith for a mingw and for an
#                                 MSVC-style consumer
set -eu
mode=$1 build=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
expect="2452999 4"
fail() { echo "$*" >&2; exit 1; }
check() {
  out=$("$@" | tr -d '\r')
  [ "$out" = "$expect" ] || fail "got '$out', expected '$expect'"
  echo "$out"
}
install_tree() { cmake --install "$build" --prefix "$work/prefix" >/dev/null; }
libdir() { dirname "$(find "$work/prefix" -name 'libcalarith.so.*.*' | head -1)"; }
pkgconfig() {
  PKG_CONFIG_PATH="$(libdir)/pkgconfig" pkg-config "$@" calarith
}
package() { (cd "$build" && cpack -B "$work/package" >/dev/null); }
case $mode in
  cmake)
    install_tree
    cmake -S "$here/project" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
    cmake --build "$work/build" >/dev/null
    LD_LIBRARY_PATH="$(libdir)" check "$work/build/consumer"
    check "$work/build/consumer_static"
    ;;
  pkgconfig)
    install_tree
    # shellcheck disable=SC2046
    cc "$here/project/consumer.c" -o "$work/consumer" $(pkgconfig --cflags --libs)
    LD_LIBRARY_PATH="$(libdir)" check "$work/consumer"
    # In a system prefix (a packager's DESTDIR install into /usr) the .pc
    # names its prefix as it is, and pkgconf drops -I/usr/include.
    DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
    pc=$(find "$work/root/usr" -name calarith.pc)
    grep -qx 'prefix=/usr' "$pc" || fail "$pc: $(grep ^prefix "$pc")"
    flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags calarith)
    [ -z "$(echo $flags)" ] || fail "in /usr, --cflags gives '$flags'"
    ;;
  static)
    install_tree
    # shellcheck disable=SC2046
    cc -static "$here/project/consumer.c" -o "$work/consumer" \
      $(pkgconfig --static --cflags --libs)
    file "$work/consumer" | grep -q 'statically linked' ||
      fail "not statically linked: $(file "$work/consumer")"
    check "$work/consumer"
    ;;
  archive)
    package
    archive=$(ls "$work"/package/calarith-*.tar.gz)
    top=$(basename "$archive" .tar.gz)
    listing=$(cmake -E tar tf "$archive" | sed "s|^$top/||")
    for entry in LICENSE README.md CHANGELOG.md include/calarith.h \
      bin/calarith lib/libcalarith.a lib/pkgconfig/calarith.pc; do
      echo "$listing" | grep -qx "$entry" || fail "$archive lacks $entry"
    done
    echo "$listing" | grep -q '^lib/libcalarith\.so\.' || fail "no shared library"
    echo "$listing" | grep -q '^bin/day_number' && fail "the example is installed"
    echo "$(basename "$archive"): $(echo "$listing" | wc -l) entries"
    ;;
  versions)
    version=$4 platform=$5 node=$6
    install_tree
    cat >"$work/version.c" <<'C'
#include <stdio.h>
#include "calarith.h"
int main(void) {
  printf("%s %d.%d.%d %d\n", CALARITH_VERSION_STRING, CALARITH_VERSION_MAJOR,
         CALARITH_VERSION_MINOR, CALARITH_VERSION_PATCH, CALARITH_VERNUM);
  return 0;
}
C
    cc "$work/version.c" -I"$work/prefix/include" -o "$work/version"
    set -- $("$work/version")
    [ "$1" = "$version" ] && [ "$2" = "$version" ] ||
      fail "header: $1 and $2, build: $version"
    major=${version%%.*} rest=${version#*.}
    minor=${rest%%.*} patch=${rest#*.}
    [ "$3" = $((major * 10000 + minor * 100 + patch)) ] || fail "CALARITH_VERNUM $3"
    [ "$(pkgconfig --modversion)" = "$version" ] || fail ".pc: $(pkgconfig --modversion)"
    grep -q "PACKAGE_VERSION \"$version\"" \
      "$(libdir)/cmake/calarith/calarith-config-version.cmake" ||
      fail "the CMake package version differs"
    [ -e "$(libdir)/libcalarith.so.$version" ] || fail "no libcalarith.so.$version"
    soname=$(objdump -p "$(libdir)/libcalarith.so.$version" | awk '/SONAME/ { print $2 }')
    [ "$soname" = "libcalarith.so.$major" ] || fail "soname $soname"
    versioned=$(objdump -T "$(libdir)/libcalarith.so.$version" |
      grep -cE " $node +[a-z_]+\$") || true
    [ "$versioned" = 10 ] || fail "$versioned exports in the node $node"
    tool=$(LD_LIBRARY_PATH="$(libdir)" "$work/prefix/bin/calarith" --version | head -1)
    case $tool in *" $version") ;; *) fail "calarith --version: $tool" ;; esac
    package
    [ -e "$work/package/calarith-$version-$platform.tar.gz" ] ||
      fail "archive: $(ls "$work/package")"
    echo "version $version everywhere"
    ;;
  subproject)
    source=$4
    cmake -S "$here/parent" -B "$work/build" -DCALARITH_SOURCE_DIR="$source" \
      >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
    cmake --build "$work/build" >/dev/null
    tests=$(cd "$work/build" && ctest -N | sed -n 's/^Total Tests: //p')
    [ "$tests" = 1 ] || fail "the parent sees $tests tests, expected its own 1"
    grep -q 'CPACK_PACKAGE_NAME "parent_app"' "$work/build/CPackConfig.cmake" ||
      fail "CPack settings of calarith reached the parent"
    grep -q 'CPACK_PACKAGE_VERSION "3.1.4"' "$work/build/CPackConfig.cmake" ||
      fail "the parent's package version was changed"
    check "$work/build/parent_app_static"
    LD_LIBRARY_PATH="$work/build/_deps/calarith-build" check "$work/build/parent_app"
    ;;
  libdir)
    source=$4
    cmake -S "$source" -B "$work/build" -DCMAKE_INSTALL_LIBDIR=lib64 \
      -DCALARITH_TESTS=OFF -DCALARITH_BENCH=OFF >"$work/configure.log" ||
      { cat "$work/configure.log"; exit 1; }
    cmake --build "$work/build" >/dev/null
    cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
    for f in lib64/libcalarith.a lib64/pkgconfig/calarith.pc \
      lib64/cmake/calarith/calarith-config.cmake share/man/man1/calarith.1 \
      share/doc/calarith/hosts.md; do
      [ -e "$work/prefix/$f" ] || fail "no $f"
    done
    ls "$work"/prefix/lib64/libcalarith.so.* >/dev/null || fail "no lib64/libcalarith.so"
    [ ! -e "$work/prefix/lib" ] || fail "something went to lib/"
    grep -qx 'libdir=${prefix}/lib64' "$work/prefix/lib64/pkgconfig/calarith.pc" ||
      fail ".pc: $(grep libdir= "$work/prefix/lib64/pkgconfig/calarith.pc")"
    # The tool finds the library from its own place, without help.
    [ "$("$work/prefix/bin/calarith" jdn 2003-12-25)" = 2452999 ] ||
      fail "the installed tool does not run"
    # So does a CMake consumer (told the package's folder: this CMake looks
    # in lib64 only on systems that use it).
    cmake -S "$here/project" -B "$work/consumer" \
      -Dcalarith_DIR="$work/prefix/lib64/cmake/calarith" >/dev/null
    cmake --build "$work/consumer" >/dev/null
    check "$work/consumer/consumer_static"
    ;;
  buildsh)
    source=$4
    scratch=$(mktemp -d /tmp/calarith-buildsh.XXXXXX)
    trap 'rm -rf "$scratch"' EXIT
    mkdir "$scratch/src" "$scratch/bin"
    (cd "$source" && tar cf - --exclude=./build --exclude=./dist --exclude=./.git .) |
      (cd "$scratch/src" && tar xf -)
    for dir in /usr/local/bin /usr/bin /bin; do
      for f in "$dir"/*; do
        name=${f##*/}
        case $name in
          *mingw32*|wine*|lld-link*|aarch64-linux-gnu-*|s390x-linux-gnu-*|qemu-*)
            continue ;;
        esac
        [ -e "$scratch/bin/$name" ] || ln -s "$f" "$scratch/bin/$name"
      done
    done
    as_user=""
    if [ "$(id -u)" = 0 ]; then
      chown -R nobody:nogroup "$scratch"
      as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
    fi
    # shellcheck disable=SC2086
    $as_user env -i PATH="$scratch/bin" HOME="$scratch" "$scratch/src/build.sh" \
      >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build.sh failed"; }
    ls "$scratch"/src/dist/linux-*/lib/libcalarith.so.* >/dev/null ||
      fail "no Linux tree"
    ls "$scratch"/src/dist/calarith-*-linux-*.tar.gz >/dev/null || fail "no archive"
    [ ! -e "$scratch/src/dist/windows-x86" ] || fail "a Windows tree without mingw"
    grep "^Skipped dist/windows-x86 dist/windows-x86_64: " "$work/build.log" &&
      grep "^Skipped dist/linux-aarch64: " "$work/build.log" ||
      fail "build.sh did not say what it skipped"
    ;;
  zip)
    emulator=$4 cc=$5 toolchain=$6
    package
    zip=$(ls "$work"/package/*.zip)
    (cd "$work" && cmake -E tar xf "$zip")
    tree=$(ls -d "$work"/calarith-*/)
    for entry in LICENSE README.md CHANGELOG.md bin/calarith.dll \
      bin/calarith.exe lib/libcalarith.dll.a lib/calarith.lib; do
      [ -e "$tree/$entry" ] || fail "$zip lacks $entry"
    done
    "$cc" -Wall -Werror "$here/project/consumer.c" -I"$tree/include" \
      "$tree/lib/libcalarith.dll.a" -o "$tree/bin/consumer.exe"
    check "$emulator" "$tree/bin/consumer.exe"
    # What calarith::calarith links, for a mingw and an MSVC-style consumer.
    cmake -S "$here/implib" -B "$work/mingw" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -Dcalarith_DIR="$tree/lib/cmake/calarith" >/dev/null
    grep -q '/libcalarith\.dll\.a$' "$work/mingw/implib.txt" ||
      fail "mingw consumer links $(cat "$work/mingw/implib.txt")"
    cmake -S "$here/implib" -B "$work/msvc" -DCMAKE_TOOLCHAIN_FILE="$here/implib/clang-cl.cmake" \
      -DCALARITH_MSVC_TARGET="$(basename "$tree" | sed 's/.*-windows-x86_64$/x86_64-pc-windows-msvc/; s/.*-windows-x86$/i686-pc-windows-msvc/')" \
      -Dcalarith_DIR="$tree/lib/cmake/calarith" >"$work/msvc.log" 2>&1 || { cat "$work/msvc.log"; exit 1; }
    grep -q '/calarith\.lib$' "$work/msvc/implib.txt" ||
      fail "MSVC consumer links $(cat "$work/msvc/implib.txt")"
    echo "mingw links libcalarith.dll.a, MSVC links calarith.lib"
    ;;
esac
