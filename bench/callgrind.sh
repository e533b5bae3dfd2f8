#!/bin/sh
# SPDX-License-Identifier: MIT
# Instructions per call of each conversion, counted by callgrind: the
# difference between a run of N calls and a run of none, over N.
#   bench/callgrind.sh [build folder]
set -eu
build=${1:-build/linux}
bin=$build/bin/count_calls
n=100000
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin" "$1" "$2" "$3" \
    2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
printf '| contender | calendar | instructions per call |\n|---|---|---:|\n'
for spec in calarith_to_jdn:G chrono_to_jdn_ok:G calarith_from_jdn:G \
            chrono_from_jdn:G calarith_from_jdn:J hinnant_julian_from_jdn:J \
            calarith_to_selvine:G; do
  name=${spec%:*} cal=${spec#*:}
  base=$(count "$name" "$cal" 0)
  total=$(count "$name" "$cal" $n)
  printf '| %s | %s | %s |\n' "$name" "$cal" \
    "$(awk "BEGIN { printf \"%.1f\", ($total - $base) / $n }")"
done
