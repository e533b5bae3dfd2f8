#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release rebuilds to the same bytes: ./build.sh in two clean clones of
# this repository's HEAD, in folders of other names and depths (the second
# as the user nobody when run as root), and every file of the two dist/
# folders compared byte for byte, symbolic links by their targets.  Names
# the first file that differs.  Then dist/SHA256SUMS must verify.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/scripts/common.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/calarith-reproducible.XXXXXX")
# The Windows trees' wine-run.sh leaves a wineserver in each build's
# prefix, which may still be writing its registry files after build.sh
# ends: each is stopped and waited for before the folder goes, and the
# exit status stays the check's.
as_user=()
# stop_wine CLONE [AS_USER...]: its builds' wineservers, as their owner.
stop_wine() {
  local clone=$1 runner prefix
  shift
  for runner in "$clone"/build/release/*/wine-run.sh; do
    [ -f "$runner" ] || continue
    prefix=$(sed -n "s/^WINEPREFIX='\(.*\)'$/\1/p" "$runner")
    "$@" env WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    "$@" env WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
  done
}
cleanup() {
  status=$?
  if command -v wineserver >/dev/null; then
    stop_wine "$scratch"/a
    stop_wine "$scratch"/another/place/calarith "${as_user[@]}"
  fi
  rm -rf "$scratch" || true
  exit "$status"
}
trap cleanup EXIT
chmod 755 "$scratch"
first=$scratch/a second=$scratch/another/place/calarith
git clone -q "$src" "$first"
git clone -q "$src" "$second"
give_to_other_user "$scratch/another"
read -ra as_user <<<"$(other_user)"
build() {
  local dir=$1
  shift
  "$@" env HOME="$(dirname "$dir")" bash -c "cd '$dir' && ./build.sh" \
    >"$dir.log" 2>&1 || { cat "$dir.log"; echo "build.sh failed in $dir"; exit 1; }
}
build "$first"
build "$second" "${as_user[@]}"

list() { (cd "$1/dist" && find . \( -type f -o -type l \) | LC_ALL=C sort); }
if ! diff <(list "$first") <(list "$second") >"$scratch/lists.diff"; then
  echo "the two dist/ folders hold different files:"
  head -5 "$scratch/lists.diff"
  exit 1
fi
# The checksums come last: they differ whenever a file does, and the file
# is the one to name.
count=0
while read -r f; do
  a=$first/dist/$f b=$second/dist/$f
  if [ -L "$a" ] || [ -L "$b" ]; then
    [ "$(readlink "$a")" = "$(readlink "$b")" ] || { echo "differs: dist/${f#./} (link)"; exit 1; }
  else
    cmp -s "$a" "$b" || { echo "differs: dist/${f#./}"; exit 1; }
  fi
  count=$((count + 1))
done < <(list "$first" | grep -vx './SHA256SUMS'; echo ./SHA256SUMS)
(cd "$first/dist" && sha256sum --quiet -c SHA256SUMS) ||
  { echo "dist/SHA256SUMS does not verify"; exit 1; }
echo "$count files of dist/ the same in both builds$([ ${#as_user[@]} = 0 ] || echo ', the second by nobody');" \
  "dist/SHA256SUMS verifies ($(wc -l <"$first/dist/SHA256SUMS") release files)"
