#!/bin/bash
# SPDX-License-Identifier: MIT
# The bash completion as bash runs it: sourced, its function called with
# the words typed so far, its answer compared.
#   completion_test.sh COMPLETION TOOL
completion=$1 tool=$2
# shellcheck disable=SC1090
source "$completion"
failures=0
complete_words() {
  COMP_WORDS=("$tool" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _calarith
  echo "${COMPREPLY[*]}"
}
expect() {
  local want=$1
  shift
  local got
  got=$(complete_words "$@")
  if [[ $got != "$want" ]]; then
    echo "calarith $*<TAB>: '$got', expected '$want'"
    failures=$((failures + 1))
  fi
}
expect "jdn date selvine weekday elapsed parse group tz" ""
expect "date" "da"
expect "--calendar" jdn 2003-12-25 --cal
expect "G J A auto gregorian julian selvine" jdn --calendar ""
expect "julian" jdn --calendar ju
expect "ymd" jdn --order y
expect "--order --calendar --separator --file --json --help --version" jdn --
expect "" jdn 2003-12-25 ""
if ((failures)); then exit 1; fi
echo "8 completions as expected"
