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
#   3. That project published for linux-x64, win-x86, win-x64 and
#      linux-arm64: the right native file lands beside it, for the right
#      machine, and each program prints the README's output: natively,
#      under Wine (32-bit and 64-bit) and under qemu-user, where those are
#      installed (a program not run is said to be).
#   4. The same program compiled by NativeAOT (trimmed, no JIT), run.
#   5. The host guide's C# example, unchanged, against the package's raw
#      layer, printing what the guide's other hosts print.
# Everything is written in a temporary folder; NuGet's caches too, so that
# no earlier package of the same version is taken instead.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
work=$(mktemp -d "${TMPDIR:-/tmp}/calarith-dotnet.XXXXXX")
# The exit status is the suite's, whatever the clean-up meets.
cleanup() {
  status=$?
  # A wineserver of this run's prefix may still be writing into it.
  if [ -n "${WINEPREFIX:-}" ] && command -v wineserver >/dev/null; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  rm -rf "$work" || true
  exit "$status"
}
trap cleanup EXIT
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
mkdir -p "$work/suite"
"$here/nuget-config.sh" "$feed" "$local_packages" >"$work/suite/nuget.config"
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
quiet dotnet restore "$work/suite/tests" --configfile "$work/suite/nuget.config"
TZ=EST5EDT CALARITH_CASES="$top/tests/hosts/cases.tsv" \
  CALARITH_HOST_GUIDE="$top/docs/hosts.md" CALARITH_NUPKG="$nupkg" \
  CALARITH_HOST_HEADER="$top/host_layer/calarith_host.h" \
  dotnet test "$work/suite/tests" --no-restore --nologo -v quiet \
  --logger "console;verbosity=minimal"

echo "-- the README's example: dotnet add package, dotnet run"
cd "$work"
# A new project as a user makes it: the package's folder beside the
# registry that dotnet knows by default, which serves the runtime packs
# that the self-contained programs below take.
mkdir consumer
"$here/nuget-config.sh" "$feed" >consumer/nuget.config
quiet dotnet new console -o consumer/hello --no-restore
# A build between releases is a pre-release (X.Y.Z-dev), which only
# --prerelease takes.
quiet dotnet add consumer/hello package Calarith --prerelease --source "$feed"
python3 - "$here/README.md" consumer/hello/Program.cs consumer/expected.txt <<'EOF'
import re, sys
text = open(sys.argv[1]).read()
code = re.search(r"```csharp\n(.*?)```", text, re.S).group(1)
shown = re.search(r"\nprints\n\n```\n(.*?)```", text, re.S).group(1)
open(sys.argv[2], "w").write(code)
open(sys.argv[3], "w").write(shown)
EOF
dotnet run --project consumer/hello >consumer/got.txt 2>&1 || { cat consumer/got.txt; exit 1; }
diff -u consumer/expected.txt consumer/got.txt

echo "-- published for each runtime: the native file beside the program, run"
# The other runtimes' programs are self-contained, to run where no .NET of
# theirs is installed: under Wine (in a prefix of this run's own) and qemu.
export WINEPREFIX="$work/wine" WINEDEBUG=-all
unset DISPLAY
if command -v wine >/dev/null; then
  quiet wineboot -i
fi
for rid in linux-x64 win-x86 win-x64 linux-arm64; do
  out=consumer/publish/$rid
  contained=true
  [ "$rid" != linux-x64 ] || contained=false
  quiet dotnet publish consumer/hello -c Release -r "$rid" \
    --self-contained "$contained" -o "$out"
  case $rid in
    win-x86) file=calarith.dll machine='PE32 executable.*Intel 80386'
      runner=wine run="wine $out/hello.exe" ;;
    win-x64) file=calarith.dll machine='PE32\+ executable.*x86-64'
      runner=wine run="wine $out/hello.exe" ;;
    linux-x64) file=libcalarith.so machine='ELF 64-bit LSB shared object, x86-64'
      runner=dotnet run="dotnet $out/hello.dll" ;;
    linux-arm64) file=libcalarith.so machine='ELF 64-bit LSB shared object, ARM aarch64'
      # No ARM64 ICU here: the invariant culture is all the program uses.
      runner=qemu-aarch64
      run="env DOTNET_SYSTEM_GLOBALIZATION_INVARIANT=1 qemu-aarch64 -L /usr/aarch64-linux-gnu $out/hello" ;;
  esac
  [ -f "$out/$file" ] || { echo "$rid: no $file beside the program"; ls "$out"; exit 1; }
  kind=$(file -b "$out/$file")
  echo "$kind" | grep -Eq "$machine" || { echo "$rid: $file is $kind"; exit 1; }
  if command -v "$runner" >/dev/null; then
    # Windows programs end their lines with CR LF.
    $run </dev/null >"$out.raw" 2>"$out.err" ||
      { cat "$out.raw" "$out.err"; echo "$rid: the program failed"; exit 1; }
    tr -d '\r' <"$out.raw" >"$out.txt"
    diff -u consumer/expected.txt "$out.txt"
    echo "$rid: $file (${kind%%,*}); the program printed the README's output"
    if [ "$rid" = linux-x64 ]; then
      # Another library named calarith.so where the program looks first
      # (Debian's SQLite module is one, in the system's path) is not bound
      # in place of the package's.
      cp "$(readlink -f /lib/x86_64-linux-gnu/libz.so.1)" "$out/calarith.so"
      $run </dev/null >"$out.decoy" 2>&1 ||
        { cat "$out.decoy"; echo "$rid: calarith.so beside it was bound"; exit 1; }
      diff -u consumer/expected.txt "$out.decoy"
      echo "$rid: a calarith.so beside the program is not taken for the library"
    fi
  elif [ -n "${CALARITH_REQUIRE_TOOLS:-}" ]; then
    echo "$rid: not run: no $runner, though it should be installed here"
    exit 1
  else
    echo "$rid: $file (${kind%%,*}); not run, there is no $runner here"
  fi
done

echo "-- a runtime the package has no native library for: refused"
for rid in osx-arm64 linux-musl-x64; do
  if dotnet publish consumer/hello -c Release -r "$rid" --self-contained false \
       -o "consumer/publish/$rid" >"consumer/$rid.log" 2>&1; then
    echo "$rid: published, with no native library for it"; exit 1
  fi
  grep -q "CALARITH001.*win-x86, win-x64, linux-x64 and linux-arm64, not for $rid" "consumer/$rid.log" ||
    { cat "consumer/$rid.log"; echo "$rid: failed, but not for the package's reason"; exit 1; }
  echo "$rid: refused, naming the runtimes the package has"
done

echo "-- NativeAOT: the same program compiled ahead of time, trimmed"
# The package says it is trimming- and AOT-compatible: its P/Invokes must
# bind and run with no JIT and no reflection.
quiet dotnet publish consumer/hello -c Release -r linux-x64 -p:PublishAot=true \
  -o consumer/publish/aot
[ -f consumer/publish/aot/libcalarith.so ] || { echo "aot: no libcalarith.so"; exit 1; }
consumer/publish/aot/hello </dev/null >consumer/publish/aot.txt
diff -u consumer/expected.txt consumer/publish/aot.txt
echo "linux-x64 NativeAOT: the program printed the README's output"

echo "-- the host guide's C# example against the raw layer"
python3 "$top/scripts/host_blocks.py" extract "$top/docs/hosts.md" guide-blocks
quiet dotnet new console -o consumer/guide --no-restore
quiet dotnet add consumer/guide package Calarith --prerelease --source "$feed"
{ echo "using CalendarArithmetic;"
  echo "using Calarith = CalendarArithmetic.Calarith.Raw;"
  cat guide-blocks/Example.cs; } >consumer/guide/Program.cs
python3 "$top/scripts/host_blocks.py" check guide-blocks/expected.txt \
  dotnet run --project consumer/guide
echo "-- the site's C# examples (docs/site/examples.md), each block compiled and run"
quiet dotnet new console -o consumer/examples --no-restore
quiet dotnet add consumer/examples package Calarith --prerelease --source "$feed"
python3 - "$top/docs/site/examples.md" consumer/examples/Program.cs <<'EOF'
import re, sys
blocks = re.findall(r"```csharp\n(.*?)```", open(sys.argv[1]).read(), re.S)
with open(sys.argv[2], "w") as f:
    f.write("using System.Text;\nusing CalendarArithmetic;\n")
    for block in blocks:
        f.write("{\n" + block + "}\n")
    f.write(f'Console.WriteLine("{len(blocks)} examples ran");\n')
EOF
dotnet run --project consumer/examples >consumer/examples.txt 2>&1 ||
  { cat consumer/examples.txt; echo "the site's C# examples failed"; exit 1; }
tail -1 consumer/examples.txt
echo "the .NET package: all passed"
