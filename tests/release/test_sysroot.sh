#!/bin/sh
# SPDX-License-Identifier: MIT
# When scripts/sysroot.sh takes a Debian 11 root that is already there:
# only one made from the same package list, owned by root and writable by
# no one else.  The roots are stand-ins (a folder and its stamp); a root
# not taken would be made anew, which a stand-in id (not root) turns into
# a failure instead of a debootstrap run.
#   test_sysroot.sh SCRIPTS
# Needs root, who alone can make a root-owned folder: exits 77 elsewhere.
set -eu
[ "$(id -u)" = 0 ] || { echo "needs root"; exit 77; }
scripts=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-sysroot.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
chmod 755 "$work" "$work/bin" "$work/bin/id"
cache=$work/roots root=$work/roots/bullseye-amd64
packages=$(sed -n 's/^packages=//p' "$scripts/sysroot.sh")
failures=0 checks=0
# expect taken|refused WHAT: sysroot.sh's answer for the stand-in as it is.
expect() {
  checks=$((checks + 1))
  if out=$(PATH="$work/bin:$PATH" CALARITH_SYSROOTS=$cache \
             "$scripts/sysroot.sh" amd64 2>&1); then got=taken; else got=refused; fi
  if [ "$got" = "$1" ] && { [ "$got" = refused ] || [ "$out" = "$root" ]; }; then
    echo "ok $2"
  else
    echo "FAIL $2: $got ($out)"; failures=$((failures + 1))
  fi
}
fresh() {
  rm -rf "$cache"
  mkdir -p "$root"
  chmod 755 "$cache" "$root"
  echo "bullseye amd64 $packages" >"$root/.calarith-sysroot"
  chmod 644 "$root/.calarith-sysroot"
}
fresh; expect taken "a complete root of the same packages"
fresh; chmod g+w "$root"; expect refused "a group-writable root"
fresh; chmod o+w "$cache"; expect refused "a cache folder anyone may write"
fresh; chmod g+w "$root/.calarith-sysroot"; expect refused "a group-writable stamp"
fresh; echo "bullseye amd64 libc6-dev" >"$root/.calarith-sysroot"
expect refused "a root made from another package list"
fresh; rm "$root/.calarith-sysroot"; expect refused "a root without its stamp"
fresh; chown 1 "$root"; expect refused "a root owned by another user"
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
