#!/bin/sh
# SPDX-License-Identifier: MIT
# The documentation site in a real browser:
#   docs/site/run-tests.sh SITE NATIVE_TREE [SCREENSHOT [TARBALL]]
# SITE is the generated site (docs/site/build.py), NATIVE_TREE a native
# build whose bin/calarith gives the answers the "Try it" page must show;
# TARBALL, the npm package, is unpacked and imported by a page as the
# browser's ES module.
# puppeteer-core is installed from the npm registry into a temporary
# folder, at the version and with the checksums of test/package-lock.json
# (npm ci), and drives the system's Chromium; it downloads no browser.
# The suite skips, saying why, where Chromium is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "$1" && pwd)
tool=$(cd "$2" && pwd)/bin/calarith
screenshot=${3:-}
tarball=""
[ -z "${4:-}" ] || tarball=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
[ -x "$tool" ] || { echo "docs/site/run-tests.sh: no $tool" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-site.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$here/test/package.json" "$here/test/package-lock.json" "$here/test/site.test.js" "$work/"
cd "$work"
package=""
if [ -n "$tarball" ]; then
  mkdir npm && tar xzf "$tarball" -C npm && package="$work/npm/package"
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm_config_cache="$work/cache" npm ci --ignore-scripts \
  --no-audit --no-fund --loglevel=error >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "puppeteer-core could not be installed (npm ci)"; exit 1; }
CALARITH_SITE="$site" CALARITH_TOOL="$tool" \
  CALARITH_HEADER="$here/../../include/calarith.h" CALARITH_SCREENSHOT="$screenshot" \
  CALARITH_PACKAGE="$package" \
  node --test --test-reporter=spec site.test.js
