#!/bin/sh
# SPDX-License-Identifier: MIT
# Instructions per call of every contender (every exported function and
# every peer), counted by callgrind: the difference between a run of N
# calls and a run of none, over N (100000, or 10 for a MiB of digits).
# Counts include the calling loop and the indirect call, the same for every
# row (baseline/loop_only shows it).
#   bench/callgrind.sh [build folder]
set -eu
build=${1:-build/linux}
bin=$build/bin/count_calls
"$(dirname "$0")/ensure-locale.sh"
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin" "$1" "$2" \
    2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
printf '| group | contender | instructions per call |\n|---|---|---:|\n'
"$bin" --list | while read -r name; do
  case $name in
    group_1mib/*) n=10 ;;  # a call is a MiB of digits: 10 is plenty
    *) n=100000 ;;
  esac
  base=$(count "$name" 0)
  total=$(count "$name" $n)
  printf '| %s | %s | %s |\n' "${name%%/*}" "${name#*/}" \
    "$(awk "BEGIN { printf \"%.1f\", ($total - $base) / $n }")"
done
