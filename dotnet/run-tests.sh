#!/bin/sh
# SPDX-License-Identifier: MIT
# The .NET package tested as .NET developers get it:
#   dotnet/run-tests.sh NATIVE|PACKAGE
# NATIVE is a folder of the four install trees (as dotnet/pack.sh takes
# them), from which the package is made first; PACKAGE a Calarith.*.nupkg.
#   1. The xunit suite (dotnet test) in a project that takes the package
#      from a local feed, with the machine's local package folder the only
#      other source: the host case table, every day of DateOnly, the spans,
#      threads, the raw layer against the host guide's class, and the
#      Windows libraries' export tables.
#   2. The README's example in a new console project: "dotnet add package
#      Calarith --source FEED", then dotnet run, printing what the README
#      shows.
#   3. That project published for win-x86, win-x64, linux-x64 and
#      linux-arm64: the right native file lands beside it, for the right
#      machine; the linux-x64 one runs.
#   4. The host guide's C# example, unchanged, against the package's raw
#      layer, printing what the guide's other hosts print.
# Everything is written in a temporary folder; NuGet's caches too, so that
# no earlier package of the same version is taken instead.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
work=$(mktemp -d /tmp/calarith-dotnet.XXXXXX)
trap 'rm -rf "$work"' EXIT
feed=$work/feed
mkdir -p "$feed"
case $1 in
  *.nupkg) cp "$1" "$feed/" ;;
  *) "$here/pack.sh" "$1" "$feed" >/dev/null ;;
esac
nupkg=$(ls "$feed"/Calarith.*.nupkg)
export NUGET_PACKAGES="$work/packages" DOTNET_CLI_HOME="$work/home" \
  DOTNET_NOLOGO=1 DOTNET_CLI_TELEMETRY_OPTOUT=1
local_packages=/opt/nuget/packages
[ -d "$local_packages" ] || { echo "no local NuGet folder at $local_packages"; exit 1; }
cat >"$work/nuget.config" <<EOF
<?xml version="1.0" encoding="utf-8"?>
<configuration>
  <packageSources>
    <clear />
    <add key="calarith" value="$feed" />
    <add key="local" value="$local_packages" />
  </packageSources>
</configuration>
EOF
quiet() {  # runs a command, showing its output only when it fails
  "$@" >"$work/step.log" 2>&1 || { cat "$work/step.log"; echo "failed: $*"; exit 1; }
}

echo "-- xunit, from the package in a local feed"
# The suite's copy keeps its settings (and the version they read from the
# header) to itself: the consumer projects below have a new project's.
mkdir -p "$work/suite" "$work/include"
cp -r "$here/tests/Calarith.Tests" "$work/suite/tests"
cp "$here/Directory.Build.props" "$work/suite/"
cp "$top/include/calarith.h" "$work/include/"
quiet dotnet restore "$work/suite/tests" --configfile "$work/nuget.config"
TZ=EST5EDT CALARITH_CASES="$top/tests/hosts/cases.tsv" \
  CALARITH_HOST_GUIDE="$top/docs/hosts.md" CALARITH_NUPKG="$nupkg" \
  dotnet test "$work/suite/tests" --no-restore --nologo -v quiet \
  --logger "console;verbosity=minimal"

echo "-- the README's example: dotnet add package, dotnet run"
cd "$work"
quiet dotnet new console -o hello --no-restore
cp nuget.config hello/
quiet dotnet add hello package Calarith --source "$feed"
python3 - "$here/README.md" hello/Program.cs hello/expected.txt <<'EOF'
import re, sys
text = open(sys.argv[1]).read()
code = re.search(r"```csharp\n(.*?)```", text, re.S).group(1)
shown = re.search(r"\nprints\n\n```\n(.*?)```", text, re.S).group(1)
open(sys.argv[2], "w").write(code)
open(sys.argv[3], "w").write(shown)
EOF
dotnet run --project hello >hello/got.txt 2>&1 || { cat hello/got.txt; exit 1; }
diff -u hello/expected.txt hello/got.txt

echo "-- published for each runtime: the native file beside the program"
for rid in win-x86 win-x64 linux-x64 linux-arm64; do
  quiet dotnet publish hello -c Release -r "$rid" --self-contained false \
    -p:UseAppHost=false -o "publish/$rid"
  case $rid in
    win-x86) file=calarith.dll machine='PE32 executable.*Intel 80386' ;;
    win-x64) file=calarith.dll machine='PE32\+ executable.*x86-64' ;;
    linux-x64) file=libcalarith.so machine='ELF 64-bit LSB shared object, x86-64' ;;
    linux-arm64) file=libcalarith.so machine='ELF 64-bit LSB shared object, ARM aarch64' ;;
  esac
  [ -f "publish/$rid/$file" ] || { echo "$rid: no $file beside the program"; ls "publish/$rid"; exit 1; }
  file -b "publish/$rid/$file" | grep -Eq "$machine" ||
    { echo "$rid: $file is $(file -b "publish/$rid/$file")"; exit 1; }
  echo "$rid: $file ($(file -b "publish/$rid/$file" | cut -d, -f1-2))"
done
dotnet publish/linux-x64/hello.dll >publish/got.txt
diff -u hello/expected.txt publish/got.txt

echo "-- the host guide's C# example against the raw layer"
python3 "$top/tests/docs/host_blocks.py" extract "$top/docs/hosts.md" guide-blocks
quiet dotnet new console -o guide --no-restore
cp nuget.config guide/
quiet dotnet add guide package Calarith --source "$feed"
{ echo "using CalendarArithmetic;"
  echo "using Calarith = CalendarArithmetic.Calarith.Raw;"
  cat guide-blocks/Example.cs; } >guide/Program.cs
python3 "$top/tests/docs/host_blocks.py" check guide-blocks/expected.txt \
  dotnet run --project guide
echo "the .NET package: all passed"
