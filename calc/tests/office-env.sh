#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a UNO client of a private LibreOffice with the add-in at hand:
#   calc/tests/office-env.sh OXT COMMAND...
# COMMAND runs in a scratch folder of its own, which it may fill with
# office profiles (office.py), with CALC_OXT (a copy of the extension),
# CALC_SCRATCH and URE_MORE_TYPES (the office's types and the
# extension's, which the client needs to call the add-in's service) set.
# unopkg refuses root, so as root it runs as nobody.  The scratch folder
# goes afterwards.  The tests, the sample sheet's maker and the benchmark
# run through it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/common.sh"
oxt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/calarith-calc.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp "$oxt" "$scratch/calarith.oxt"
/usr/bin/python3 -c 'import sys, zipfile
zipfile.ZipFile(sys.argv[1]).extract("XCalarith.rdb", sys.argv[2])' \
  "$oxt" "$scratch"
give_to_other_user "$scratch"
office=${CALARITH_OFFICE:-/usr/lib/libreoffice}
$(other_user) env HOME="$scratch" CALC_OXT="$scratch/calarith.oxt" \
  CALC_SCRATCH="$scratch" PYTHONDONTWRITEBYTECODE=1 \
  URE_MORE_TYPES="<file://$office/program/types>* file://$scratch/XCalarith.rdb" \
  "$@"
