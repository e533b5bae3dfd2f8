#!/bin/sh
# SPDX-License-Identifier: MIT
# The manual pages as groff reads them, with every warning on: any output
# fails.   lint_man.sh GROFF PAGE...
groff=$1
shift
out=$(for page; do "$groff" -ww -z -Tutf8 -man "$page"; done 2>&1)
[ -z "$out" ] || { echo "$out"; exit 1; }
echo "$# pages, no warnings"
