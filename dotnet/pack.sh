#!/bin/sh
# SPDX-License-Identifier: MIT
# The NuGet package of the .NET host:
#   dotnet/pack.sh NATIVE OUTDIR
# NATIVE holds the four install trees windows-x86, windows-x86_64,
# linux-x86_64 and linux-aarch64, as build.sh leaves them in dist/.  Writes
# OUTDIR/Calarith.VERSION.nupkg, with its zip entries written again by the
# release archives' writer (sorted, times clamped to SOURCE_DATE_EPOCH): the
# SDK's own zip carries the time of packing.  The build's own files stay
# outside the source tree.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
native=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-dotnet-pack.XXXXXX")
trap 'rm -rf "$work"' EXIT
dotnet pack "$here/src/Calarith" -c Release --nologo \
  --artifacts-path "$work/artifacts" -o "$work/out" \
  -p:CalarithNative="$native" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
for package in "$work"/out/*.nupkg; do
  python3 "$here/../scripts/release-archive.py" --rewrite "$package"
  cp "$package" "$out/"
  echo "$out/${package##*/}"
done
