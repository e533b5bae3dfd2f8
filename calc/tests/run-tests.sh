#!/bin/sh
# SPDX-License-Identifier: MIT
# The Calc add-in's suite, in a private LibreOffice, headless:
#   calc/tests/run-tests.sh OXT TOOL
# OXT is the extension (calc/pack.py), TOOL the calarith tool whose answers
# the sheets are held to.  The client is Debian's /usr/bin/python3
# (python3-uno); test_remove takes the extension out of the profile that
# test_calc installed it into and used.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
oxt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tool=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
cd "$here"
exec ./office-env.sh "$oxt" env CALC_TOOL="$tool" \
  CALC_CASES="$here/../../tests/hosts/cases.tsv" sh -c \
  '/usr/bin/python3 -m unittest test_calc && /usr/bin/python3 -m unittest test_remove'
