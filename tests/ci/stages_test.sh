#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The runner of build.sh's and test.sh's stages (scripts/stages.sh), driven
# with stand-in suites: the selection by name and --list, the summary and
# its counting line, skips and failures told apart, a missing tool failing
# where the machine installs the tools, an exit inside a suite, the
# temporary-files check, and the rule that a whole run needs its first
# suite.
#   stages_test.sh SCRIPTS_DIR
set -euo pipefail
scripts=$(cd "$1" && pwd)
# The stand-ins decide for themselves whether tools are required.
unset CALARITH_REQUIRE_TOOLS
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-stages.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0 checks=0

# The stand-in test script: the stages pass, fail, skip, lack a tool, exit
# from inside, or leave a temporary file, as STANDIN_* say.
cat >"$work/standin.sh" <<EOF
#!/usr/bin/env bash
set -euo pipefail
. "$scripts/common.sh"
. "$scripts/stages.sh"
install_missing() { true; }
can_install() { [ -n "\${STANDIN_STRICT:-}" ]; }
missing_packages() {
  case " \$* " in
    *" absent "*) printf 'pkg-absent' ;;
    *" firstgroup "*) [ -z "\${STANDIN_FIRST_ABSENT:-}" ] || printf 'pkg-first' ;;
  esac
}
suite_first() { echo first ran; [ -z "\${STANDIN_FIRST_FAILS:-}" ]; }
suite_fails() { false; }
suite_exits() { exit 3; }
suite_skips() { skip "needs the first build"; return 1; }
suite_lacks() { lacks "a tool"; return 1; }
suite_leaves() { mktemp "\$TMPDIR/calarith-left.XXXXXX" >/dev/null; }
suite_tmpdir() { [ "\$TMPDIR" != "\${STANDIN_OUTER_TMP}" ] && [ -d "\$TMPDIR" ] && echo "tools required: \${CALARITH_REQUIRE_TOOLS:-no}"; }
stages=(
  "first|firstgroup|the first suite|suite_first"
  "fails||a suite that fails|suite_fails"
  "exits||a suite that exits|suite_exits"
  "skips||a suite that skips|suite_skips"
  "lacks||a suite without its tool|suite_lacks"
  "absent|absent|a suite whose packages are missing|suite_first"
  "leaves||a suite that leaves a file|suite_leaves"
  "tmpdir||a suite that looks at its TMPDIR|suite_tmpdir"
)
test_main first "\$@"
EOF
chmod +x "$work/standin.sh"
mkdir "$work/tmp"
export STANDIN_OUTER_TMP="$work/tmp"

# check NAME EXPECTED_STATUS 'EXPECTED LINES' ARGS...: the stand-in run with
# ARGS exits EXPECTED_STATUS and prints every one of the lines, each whole.
check() {
  local name=$1 want=$2 lines=$3 status=0 line
  shift 3
  checks=$((checks + 1))
  TMPDIR="$work/tmp" "$work/standin.sh" "$@" >"$work/out" 2>&1 || status=$?
  if [ "$status" != "$want" ]; then
    echo "FAIL $name: exit $status, not $want"; cat "$work/out"
    failures=$((failures + 1)); return
  fi
  while IFS= read -r line; do
    [ -z "$line" ] || grep -qxF -- "$line" "$work/out" || {
      echo "FAIL $name: no line '$line' in"; cat "$work/out"
      failures=$((failures + 1)); return
    }
  done <<<"$lines"
  echo "ok $name"
}

check "--list" 0 "$(printf 'first\tthe first suite\ntmpdir\ta suite that looks at its TMPDIR')" --list
check "an unknown stage" 2 "no stage 'nosuch'; the stages are: first fails exits skips lacks absent leaves tmpdir" nosuch
check "one stage passing" 0 "first: passed
temporary files: passed
2 passed, 0 failed" first
check "a failure" 1 "fails: FAILED
1 passed, 1 failed" fails
check "an exit inside a suite fails it, and the run goes on" 1 "exits: FAILED
first: passed
2 passed, 1 failed" exits first
check "a skip" 0 "skips: skipped (needs the first build)
1 passed, 0 failed, 1 skipped" skips
check "a missing tool, elsewhere" 0 "lacks: skipped (needs a tool)
absent: skipped (needs pkg-absent)
1 passed, 0 failed, 2 skipped" lacks absent
STANDIN_STRICT=1 check "a missing tool where it is installed" 1 \
  "lacks: FAILED (it needs a tool, which should be installed here)
absent: FAILED (it needs pkg-absent, which should be installed here)
1 passed, 2 failed" lacks absent
check "a file left behind" 1 "leaves: passed
temporary files: FAILED
1 passed, 1 failed" leaves
check "each suite's TMPDIR is the run's own" 0 "tools required: no
tmpdir: passed" tmpdir
STANDIN_STRICT=1 check "the suites told that their tools are required" 0 \
  "tools required: 1" tmpdir
STANDIN_FIRST_FAILS=1 check "a failing first suite" 1 "first: FAILED" first
STANDIN_FIRST_ABSENT=1 check "a whole run needs its first suite" 1 \
  "first: skipped (needs pkg-first)
the first suite did not run"
STANDIN_FIRST_ABSENT=1 check "a run of named stages does not" 0 \
  "skips: skipped (needs the first build)" skips
left=$(ls -A "$work/tmp")
[ -z "$left" ] || { echo "FAIL the runs' folders were not removed: $left"; failures=$((failures + 1)); }
echo "$((checks - failures)) passed, $failures failed"
((failures == 0))
