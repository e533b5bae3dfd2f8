#!/bin/sh
# SPDX-License-Identifier: MIT
# The manual pages as groff reads them, with every warning on: any output
# fails.   lint_man.sh GROFF PAGE...
groff=$1
shift
out=$(for page; do "$groff" -ww -z -Tutf8 -man "$page"; done 2>&1)
if command -v mandoc >/dev/null 2>&1; then
  out="$out$(for page; do mandoc -T lint -W warning "$page"; done 2>&1)"
fi
[ -z "$out" ] || { echo "$out"; exit 1; }
echo "$# pages, no warnings"
