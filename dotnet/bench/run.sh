#!/bin/sh
# SPDX-License-Identifier: MIT
# The .NET benchmarks (BenchmarkDotNet), with the package as users get it:
#   dotnet/bench/run.sh NATIVE|PACKAGE [BenchmarkDotNet arguments...]
# NATIVE and PACKAGE as for dotnet/run-tests.sh.  The figures go to
# bench/RESULTS.md by hand, with the date and the machine.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-dotnet-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The settings and the header they read the version from, as in the tree.
mkdir -p "$work/feed" "$work/dotnet/bench" "$work/include"
case $1 in
  *.nupkg) cp "$1" "$work/feed/" ;;
  *) "$here/../pack.sh" "$1" "$work/feed" >/dev/null ;;
esac
shift
cp "$here/Calarith.Bench.csproj" "$here/Program.cs" "$work/dotnet/bench/"
cp "$here/../Directory.Build.props" "$work/dotnet/"
cp "$here/../../include/calarith.h" "$work/include/"
"$here/../nuget-config.sh" "$work/feed" >"$work/dotnet/bench/nuget.config"
export NUGET_PACKAGES="$work/packages"
cd "$work/dotnet/bench"
dotnet run -c Release -- "$@"
