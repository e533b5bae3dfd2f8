#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command without TZ, in a mount namespace where /etc/localtime is the
# zone file given: the operating system's zone as the test chooses it.
# Exits 77 (skipped) where mount namespaces are not allowed.
zone=$1
shift
exec unshare --mount sh -c '
  mount --bind "$1" /etc/localtime 2>/dev/null || exit 77
  shift
  unset TZ tz
  exec "$@"' sh "$zone" "$@" || exit 77
