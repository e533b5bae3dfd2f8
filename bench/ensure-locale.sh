#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes sure the grouping locale of the benchmarks exists (snprintf's %'
# groups nothing in "C"): generates en_US.UTF-8 from Debian's locales
# package when missing and allowed; otherwise says so.
locale -a 2>/dev/null | grep -qix 'en_US.utf-\{0,1\}8' && exit 0
if [ "$(id -u)" = 0 ] && command -v localedef >/dev/null 2>&1 &&
  localedef -i en_US -c -f UTF-8 en_US.UTF-8 2>/dev/null; then
  exit 0
fi
echo "note: no en_US.UTF-8 locale (install Debian's locales package, as" \
  "root); snprintf's grouping times are then a lower bound" >&2
