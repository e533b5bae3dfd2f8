#!/bin/sh
# SPDX-License-Identifier: MIT
# The Debian packages on a plain Debian 12: a minimal bookworm root of
# main alone (scripts/sysroot.sh amd64 plain, made once and kept), copied
# for this run, where apt-get installs every package of DEBS as a user
# installs downloaded packages (apt install ./*.deb), with sqlite3, and
# each is used once: the tool, the SQLite module by its name, the Python
# module by /usr/bin/python3, the extension's files for PostgreSQL 15.
# No service starts in the root; it goes with the run.  As root only.
#   check-debian-plain.sh DEBS
set -eu
debs=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
base=$("$src/scripts/sysroot.sh" "$(dpkg --print-architecture)" plain)
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-plain.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
cp -a "$base" "$root"
mkdir "$root/debs"
cp "$debs"/*.deb "$root/debs/"
cp /etc/resolv.conf /etc/hosts "$root/etc/"
# Packages may not start services here.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cat >"$root/check.sh" <<'SH'
set -eu
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
echo "== the root's sources: $(grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | tr '\n' ' ')"
apt-get update >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }
echo "== apt-get install ./debs/*.deb sqlite3"
apt-get install -y --no-install-recommends ./debs/*.deb sqlite3 >/tmp/apt.log 2>&1 ||
  { cat /tmp/apt.log; exit 1; }
grep -E '^(Setting up|Unpacking) (lib)?(calarith|postgresql-15|python3-calarith|libsqlite3-mod)' /tmp/apt.log | sed 's/^/  /' | sort -u
echo "== used"
test "$(calarith jdn 2003-12-25)" = 2452999
test "$(sqlite3 :memory: '.load calarith' 'SELECT calarith_to_jdn(2003, 12, 25);')" = 2452999
test "$(/usr/bin/python3 -c 'import calarith; print(calarith.to_jdn(2003, 12, 25))')" = 2452999
test -f /usr/share/postgresql/15/extension/calarith.control
test -f /usr/lib/postgresql/15/lib/calarith.so
echo "the tool, the SQLite module by name, Python and the extension's files: 2452999"
SH
# A mount namespace of its own: /proc and /dev/shm for the packages'
# scripts, gone with the namespace; an environment of the root's own (this
# run's TMPDIR is no folder there).
unshare --mount --fork sh -c '
  mount -t proc proc "$1/proc" && mkdir -p "$1/dev/shm" &&
    mount -t tmpfs tmpfs "$1/dev/shm" &&
    chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root sh /check.sh
' sh "$root"
