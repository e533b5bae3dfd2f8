#!/bin/sh
# SPDX-License-Identifier: MIT
# The npm package tested as its users get it:
#   js/run-tests.sh TARBALL NATIVE_TREE
# TARBALL is the packed calarith-*.tgz (js/pack.sh), NATIVE_TREE a native
# build of this tree with its tests, whose js-sample.bin holds the native
# library's answers.  The tarball is installed into a new folder with npm
# (nothing is fetched: the package has no dependencies), and the suite
# beside it runs there with Node's test runner, never from the source
# tree: the host case table, the native sample, Date's whole range, the
# bad inputs, the zone, the README's example and the site's examples.  Then the declarations
# are checked with tsc on a small consumer, where Debian's node-typescript
# is installed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
tarball=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
sample=$(cd "$2" && pwd)/js-sample.bin
[ -f "$sample" ] || { echo "js/run-tests.sh: no $sample (build the native tree)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-js.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '{ "name": "consumer", "private": true, "type": "module" }\n' >package.json
npm_config_cache="$work/cache" npm install --offline --no-audit --no-fund \
  --loglevel=error "$tarball" >install.log 2>&1 || { cat install.log; exit 1; }
echo "-- node --test, from the installed package"
mkdir tests
cp "$here"/tests/*.js tests/
CALARITH_CASES="$top/tests/hosts/cases.tsv" CALARITH_NATIVE_SAMPLE="$sample" \
  CALARITH_README="$here/README.md" CALARITH_EXAMPLES="$top/docs/site/examples.md" TZ=UTC node --test --test-reporter=spec tests/
echo "-- the declarations, with tsc"
tsc=$(command -v tsc || true)
if [ -z "$tsc" ]; then
  # Where install-deps installed node-typescript (test.sh says so), its
  # absence is a fault of the machine, not a reason to pass.
  [ -z "${CALARITH_REQUIRE_TOOLS:-}" ] ||
    { echo "no tsc, though node-typescript should be installed here"; exit 1; }
  echo "skipped: no tsc (Debian's node-typescript is not installed)"
  exit 0
fi
cp "$here/tests/consumer.ts" .
cat >tsconfig.json <<'JSON'
{
  "compilerOptions": {
    "strict": true, "noEmit": true, "target": "es2022", "module": "nodenext",
    "moduleResolution": "nodenext", "lib": ["es2022", "dom"], "types": []
  },
  "files": ["consumer.ts"]
}
JSON
"$tsc" -p . 2>&1 || { echo "tsc found errors in the consumer"; exit 1; }
echo "the consumer's types check ($("$tsc" --version))"
