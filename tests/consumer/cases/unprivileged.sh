#!/bin/sh
# SPDX-License-Identifier: MIT
# unprivileged.sh BUILD WORK SOURCE
# the native suite in a copy of SOURCE, as nobody when root runs it (as the
# caller otherwise), while the suite that runs this case goes on beside it:
# every temporary file must have a name of its own, and what needs a mount
# namespace must run or skip, never fail.  The consumer cases themselves
# (which this one is among) and the long sweeps are left to the outer run.
# A failure shows the failing checks' own lines (the stages test's FAIL,
# googletest's FAILED, each with what follows it) and the log's end.
. "$(dirname "$0")/../lib.sh"
copy_for_another_user "$3"
give_to_the_other_user
# shellcheck disable=SC2086
$as_user env HOME="$scratch" sh -c '
  cd "$1" &&
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCALARITH_BENCH=OFF &&
  cmake --build build -j "$2" &&
  ctest --test-dir build --output-on-failure -j "$2" -E "^package_" -LE sweep
' sh "$scratch/src" "$(nproc)" >"$work/suite.log" 2>&1 ||
  { grep -E -A8 '^FAIL |\[  FAILED  \]' "$work/suite.log" | head -80
    tail -40 "$work/suite.log"
    fail "the native suite failed as $(id -un ${as_user:+nobody})"; }
grep -E "tests passed|Skipped|Not Run" "$work/suite.log"
