#!/bin/sh
# SPDX-License-Identifier: MIT
# The npm package, as a release file:
#   js/pack.sh TREE DEST
# TREE is a build of the module (cmake/toolchains/wasm32-emscripten.cmake),
# whose js/package/ folder npm pack makes into DEST/calarith-VERSION.tgz;
# the tarball is then written again as the other release archives are:
# entries sorted, owned by 0/0, fixed modes, times from SOURCE_DATE_EPOCH.
# Nothing is fetched; npm's cache is a temporary folder.  Prints the path.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
tree=$1 dest=$2
[ -f "$tree/js/package/calarith.wasm" ] ||
  { echo "js/pack.sh: $tree holds no built module (js/package/calarith.wasm)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-npm.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$tree/js/package" "$work/package"
chmod 644 "$work/package"/*
mkdir -p "$dest"
(cd "$work/package" &&
  npm_config_cache="$work/cache" npm pack --offline --ignore-scripts \
    --loglevel=error --pack-destination "$work" >/dev/null)
tarball=$(ls "$work"/calarith-*.tgz)
python3 "$top/scripts/release-archive.py" --rewrite "$tarball" >/dev/null
mv "$tarball" "$dest/"
echo "$dest/$(basename "$tarball")"
