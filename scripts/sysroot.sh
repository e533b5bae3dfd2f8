#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A Debian 11 (bullseye) root for ARCH (amd64 or arm64), the C library the
# shipped Linux binaries are built against (cmake/toolchains/
# linux-sysroot.cmake), made by debootstrap from Debian's archive and kept
# for later runs of this machine: prints its path.  With "plain", a
# minimal Debian 12 (bookworm) of main alone instead, a plain system on
# which the Debian packages are installed as a user would install them.
#   scripts/sysroot.sh ARCH [plain]
# The roots live in CALARITH_SYSROOTS (default /var/cache/calarith), made
# by root only: a root is used only when root owns it and no one else can
# write to it, and it is complete (its stamp is written last).  Fails,
# saying why, where no root can be made (not root, no debootstrap).
# A root of the machine's own architecture is complete, so that a test
# can chroot into it; another architecture's is unpacked only (its
# packages extracted, none configured), which is all a build and qemu-user
# need.
set -euo pipefail
arch=${1:?usage: sysroot.sh amd64|arm64 [plain]}
suite=bullseye
mirror=http://deb.debian.org/debian
packages=libc6-dev,libstdc++-10-dev,libsqlite3-dev
if [ "${2:-}" = plain ]; then suite=bookworm packages=""; fi
cache=${CALARITH_SYSROOTS:-/var/cache/calarith}
root=$cache/$suite-$arch
stamp=$root/.calarith-sysroot
safe() {  # owned by root, writable by no one else
  [ "$(stat -c %u "$1")" = 0 ] && [ $((0$(stat -c %a "$1") & 022)) = 0 ]
}
if [ -f "$stamp" ] && safe "$cache" && safe "$root" && safe "$stamp" &&
   [ "$(cat "$stamp")" = "$suite $arch $packages" ]; then
  echo "$root"
  exit 0
fi
[ "$(id -u)" = 0 ] || { echo "sysroot.sh: making $root needs root" >&2; exit 1; }
command -v debootstrap >/dev/null 2>&1 ||
  { echo "sysroot.sh: making $root needs debootstrap" >&2; exit 1; }
mkdir -p "$cache"
chmod 755 "$cache"
safe "$cache" || { echo "sysroot.sh: $cache is not root's alone" >&2; exit 1; }
work=$(mktemp -d "$cache/.$suite-$arch.XXXXXX")
trap 'rm -rf "$work"' EXIT
native=$(dpkg --print-architecture)
if [ "$arch" = "$native" ]; then
  debootstrap --variant=minbase ${packages:+--include="$packages"} "$suite" \
    "$work/root" "$mirror" >"$work/log" 2>&1 || { tail -20 "$work/log" >&2; exit 1; }
else
  debootstrap --foreign --arch="$arch" --variant=minbase \
    ${packages:+--include="$packages"} "$suite" "$work/root" "$mirror" >"$work/log" 2>&1 ||
    { tail -20 "$work/log" >&2; exit 1; }
  for deb in "$work"/root/var/cache/apt/archives/*.deb; do
    dpkg-deb -x "$deb" "$work/root"
  done
fi
# The root's absolute symbolic links (/lib64/ld-linux-x86-64.so.2 ->
# /lib/...) point into this machine from outside a chroot: made relative,
# the linker finds their targets inside the root.
python3 - "$work/root" <<'PY'
import os, sys
root = os.path.abspath(sys.argv[1])
for folder, dirs, files in os.walk(root):
    for name in dirs + files:
        path = os.path.join(folder, name)
        if os.path.islink(path) and os.readlink(path).startswith("/"):
            target = root + os.readlink(path)
            os.unlink(path)
            os.symlink(os.path.relpath(target, folder), path)
PY
chmod 755 "$work/root"
rm -rf "$root"
mv "$work/root" "$root"
echo "$suite $arch $packages" >"$stamp"
echo "$root"
