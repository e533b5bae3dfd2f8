#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command without TZ, in a mount namespace where /etc/localtime is the
# zone file given: the operating system's zone as the test chooses it.  Not
# as root, the namespace is made inside a user namespace whose root is the
# caller.  Exits 77 (skipped) where the kernel allows neither.
zone=$1
shift
for how in "--mount" "--mount --map-root-user"; do
  # shellcheck disable=SC2086
  if unshare $how true 2>/dev/null; then
    exec unshare $how sh -c '
      mount --bind "$1" /etc/localtime || exit 77
      shift
      unset TZ tz
      exec "$@"' sh "$zone" "$@"
  fi
done
echo "no mount namespace can be made here: skipped"
exit 77
