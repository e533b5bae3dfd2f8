# SPDX-License-Identifier: MIT
# The runner of a table of stages, shared by build.sh and test.sh, which
# each name their stages in one table and run them by name:
#   SCRIPT              every stage, in the table's order
#   SCRIPT STAGE...     only the stages named (still in the table's order)
#   SCRIPT --list       the stages, one a line: the name, a tab, what it does
# The table is the array `stages`, one row a stage:
#   "name|install-deps groups|what it does|function"
# A stage function returns 0 when the stage passed.  One that cannot run
# says why and returns non-zero: `skip REASON` where another stage must
# come first (the stage is skipped), `lacks TOOL` where a tool is missing
# (skipped, or failed where the machine installs what the stages need:
# there the tool should have been installed).  Any other non-zero return
# fails the stage.  A stage whose install-deps groups are not all here is
# treated as lacking them.
#
# run_stages PREPARE ARGS... lists the stages and exits 0 for --list, and
# exits 2 on a name that is no stage; else it runs the command PREPARE
# once (installing what is missing, say), then the stages that ARGS select,
# and leaves the summary in `results` ("name: passed", "name: FAILED ...",
# "name: skipped (why)").  stages_strict, when PREPARE makes it non-empty,
# makes every missing tool a failure.

results=()
stages_strict=${stages_strict:-}
# A stage runs in a subshell of its own (an exit inside it ends the stage,
# not the script); what it says of itself comes back through this file.
stage_note=""
skip() { printf 'skip %s\n' "$1" >"$stage_note"; }
lacks() { printf 'lacks %s\n' "$1" >"$stage_note"; }

stage_names() {
  local stage
  for stage in "${stages[@]}"; do echo "${stage%%|*}"; done
}

# stages_selected ARGS...: the rows that ARGS select, one a line.
stages_selected() {
  local stage name wanted
  for wanted in "$@"; do
    stage_names | grep -qxF -- "$wanted" || {
      echo "no stage '$wanted'; the stages are:" $(stage_names) >&2
      return 2
    }
  done
  for stage in "${stages[@]}"; do
    name=${stage%%|*}
    if (($# == 0)) || printf '%s\n' "$@" | grep -qxF -- "$name"; then
      echo "$stage"
    fi
  done
}

# stage_result NAME STATUS: the summary line of one stage that returned
# STATUS, from what it said.
stage_result() {
  local name=$1 status=$2 note skip_reason="" lacking=""
  note=$(cat "$stage_note" 2>/dev/null || true)
  case $note in
    "skip "*) skip_reason=${note#skip } ;;
    "lacks "*) lacking=${note#lacks } ;;
  esac
  if [ "$status" = 0 ]; then
    echo "$name: passed"
  elif [ -n "$lacking" ] && [ -n "$stages_strict" ]; then
    echo "$name: FAILED (it needs $lacking, which should be installed here)"
  elif [ -n "$lacking" ]; then
    echo "$name: skipped (needs $lacking)"
  elif [ -n "$skip_reason" ]; then
    echo "$name: skipped ($skip_reason)"
  else
    echo "$name: FAILED"
  fi
}

run_stages() {
  local prepare=$1 selected stage name groups what run status missing
  shift
  if [ "${1:-}" = --list ]; then
    for stage in "${stages[@]}"; do
      IFS='|' read -r name _ what _ <<<"$stage"
      printf '%s\t%s\n' "$name" "$what"
    done
    exit 0
  fi
  selected=$(stages_selected "$@") || exit 2
  "$prepare" "$@"
  stage_note=$(mktemp "${TMPDIR:-/tmp}/calarith-stage.XXXXXX")
  while IFS='|' read -r name groups what run; do
    : >"$stage_note"
    # shellcheck disable=SC2086 # the groups are words
    missing=$([ -z "$groups" ] || missing_packages $groups)
    if [ -n "$missing" ]; then
      lacks "$missing"
      status=1
    else
      echo "== $name: $what"
      status=0
      # set -e does not stop a function called where its status is tested,
      # so each stage chains its steps with && or tests them itself.
      ("$run") </dev/null || status=$?
    fi
    results+=("$(stage_result "$name" "$status")")
    case ${results[-1]} in
      *": passed") ;;
      *) echo "== ${results[-1]}" ;;
    esac
  done <<<"$selected"
  rm -f "$stage_note"
}

# stages_summary: the results, then one line that counts them, as test
# runners close; true when none failed.
stages_summary() {
  local r passed=0 failed=0 skipped=0
  echo
  printf '%s\n' "${results[@]}"
  for r in "${results[@]}"; do
    case $r in
      *": passed") passed=$((passed + 1)) ;;
      *": skipped "*) skipped=$((skipped + 1)) ;;
      *) failed=$((failed + 1)) ;;
    esac
  done
  if ((skipped)); then
    echo "$passed passed, $failed failed, $skipped skipped"
  else
    echo "$passed passed, $failed failed"
  fi
  ((failed == 0))
}

# test_main REQUIRED ARGS...: a test script's run of its stages (test.sh's,
# and the stand-ins' of its own test).  Where the machine installs what the
# suites need (root on Debian), every suite's tools are here after that,
# and one that is missing fails its suite; elsewhere the suite is skipped
# and the summary names what it needs.  Each run has a temporary folder of
# its own, which every suite uses as TMPDIR (those that run a server or a
# check as nobody too); at the end no suite may have left anything of its
# own there (calarith's names), and the folder goes, with whatever the
# tools that the suites run left in it.  A whole run (no stage named)
# fails where the stage REQUIRED did not run: without it, it proves
# nothing.
test_main() {
  local required=$1 status=0 left
  shift
  test_prepare() {
    if install_missing && can_install; then
      stages_strict=1
      export CALARITH_REQUIRE_TOOLS=1
    fi
    run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/calarith-test.XXXXXX")
    chmod 1777 "$run_tmp"
    export TMPDIR=$run_tmp
    trap 'rm -rf "$run_tmp"' EXIT
  }
  run_stages test_prepare "$@"
  left=$(find "$run_tmp" -mindepth 1 -maxdepth 1 -name 'calarith*' | LC_ALL=C sort)
  if [ -n "$left" ]; then
    echo "== temporary files left behind:"
    printf '  %s\n' $left
    results+=("temporary files: FAILED")
  else
    results+=("temporary files: passed")
  fi
  stages_summary || status=1
  if (($# == 0)); then
    case " ${results[*]} " in
      *" $required: passed "* | *" $required: FAILED"*) ;;
      *) echo "the $required suite did not run"; status=1 ;;
    esac
  fi
  exit $status
}
