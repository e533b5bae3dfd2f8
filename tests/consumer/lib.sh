# SPDX-License-Identifier: MIT
# Sourced by each case in cases/: builds and runs a user's program against
# calarith as users get it.  Every case is called as
#   cases/NAME.sh BUILD WORK [ARGS...]
# with BUILD the calarith build tree and WORK a folder of its own, emptied
# first.  A case fails with a one-line reason.
set -eu
build=$1 work=$2
here=$(cd "$(dirname "$0")/.." && pwd)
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
# The release archive of BUILD, as build.sh makes it, in WORK/package.
package() {
  python3 "$here/../../scripts/release-archive.py" "$build" "$work/package" >/dev/null
}
