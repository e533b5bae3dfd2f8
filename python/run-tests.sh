#!/bin/sh
# SPDX-License-Identifier: MIT
# The Python package tested as its users get it: the wheel built from this
# folder (python3 -m build --no-isolation, from the sdist), installed with
# pip --no-index into a fresh venv of Debian's /usr/bin/python3 (with the
# system's pytest, Hypothesis, NumPy and convertdate), and the tests run
# from outside the source tree, so that only the installed package counts.
# With CALARITH_SYSROOT set (test.sh sets it as build.sh does), the wheel
# is the release's, for Debian 11's C library, and its manylinux tag is
# checked against the policy.
#   run-tests.sh [OUTDIR]     OUTDIR keeps the sdist and the wheel
set -eu
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-python.XXXXXX")
trap 'rm -rf "$work"' EXIT
out=${1:-$work/dist}
# Where install-deps installed what the Debian 11 root needs, the wheel
# must be the release's, whose tag the policy check below reads.
if [ -z "${CALARITH_SYSROOT:-}" ] && [ -n "${CALARITH_REQUIRE_TOOLS:-}" ]; then
  echo "no Debian 11 root (CALARITH_SYSROOT) for the release's wheel"
  exit 1
fi
(cd "$here" && "$python" -m build --no-isolation --outdir "$out" . \
  >"$work/build.log" 2>&1) || { cat "$work/build.log"; exit 1; }
# A wheel built against an older C library (CALARITH_SYSROOT, as the
# release's is) carries a manylinux tag, whose policy it must keep.
for wheel in "$out"/calarith-*manylinux*.whl; do
  [ -e "$wheel" ] && "$python" "$here/../scripts/check_wheel.py" "$wheel"
done
"$python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/pip" install --quiet --no-index "$out"/calarith-*.whl
cp -r "$here/tests" "$work/tests"
# The README's samples run as doctests beside the tests, and so do the
# site's Python examples (docs/site/examples.md), whose zone is EST5EDT.
cp "$here/README.md" "$work/tests/README.md"
cp "$here/../docs/site/examples.md" "$work/examples.md"
export CALARITH_CASES="$here/../tests/hosts/cases.tsv"
cd "$work"
set +e
"$work/venv/bin/python" -m pytest -q -p no:cacheprovider --basetemp="$work/pytest" \
  --doctest-glob=README.md tests
status=$?
# pytest's 5 is "no test ran", which is a failure here too.
[ "$status" = 0 ] || { echo "pytest exited $status"; exit 1; }
TZ=EST5EDT "$work/venv/bin/python" -m pytest -q -p no:cacheprovider \
  --basetemp="$work/pytest-examples" --doctest-glob=examples.md examples.md ||
  { echo "the site's Python examples failed"; exit 1; }
