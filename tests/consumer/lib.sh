# SPDX-License-Identifier: MIT
# Sourced by each case in cases/: builds and runs a user's program against
# calarith as users get it.  Every case is called as
#   cases/NAME.sh BUILD WORK [ARGS...]
# with BUILD the calarith build tree and WORK a folder of its own, emptied
# first.  A case fails with a one-line reason.
set -eu
build=$1 work=$2
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/../../scripts/common.sh"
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
# A copy of the source tree SOURCE in $scratch/src, removed on exit, for a
# user who is not root: give_to_the_other_user, once the copy is ready,
# makes it nobody's when root runs the test, and $as_user the prefix that
# runs a command as nobody (empty for a user who is not root already).
copy_for_another_user() {
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/calarith-user.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  copy_tree "$1" "$scratch/src"
}
give_to_the_other_user() {
  give_to_other_user "$scratch"
  as_user=$(other_user)
}

# The release archive of BUILD, as build.sh makes it, in WORK/package.
package() {
  python3 "$here/../../scripts/release-archive.py" "$build" "$work/package" >/dev/null
}
