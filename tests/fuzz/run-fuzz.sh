#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a libFuzzer target for a while on a working copy of its checked-in
# seeds; any finding fails the test.
#   run-fuzz.sh TARGET SECONDS WORK_CORPUS SEED_CORPUS
set -eu
target=$1 seconds=$2 work=$3 seeds=$4
mkdir -p "$work"
exec "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  "$work" "$seeds"
