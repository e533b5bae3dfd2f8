#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the benchmark suite and prints ns/op with ratios to the best peer.

    bench/run.py [--repetitions N] [--filter REGEX] [--library DIR]
                 [benchmark binary]

--library DIR times the libcalarith.so.0 in DIR (the release tree's,
dist/linux-x86_64/lib: clang against the Debian 11 root, the library as
it ships) in place of the one the benchmark was built with; the rows that
compile the arithmetic in (calarith_internal) stay the build's.

Benchmarks are named group/contender/range.  Within a group and range, a
"peer" is every contender not named calarith*; "gregorian_reference" rows
(our own Gregorian conversion, beside the selvine ones) are shown but are
no peer.  Each row's ratio is its median time over the best peer's.
Rows of group_1mib (one call on 1 MiB of digits) also show ns per digit.
Rows of the array_* groups (one iteration converts 2^20 days; 2^16 in the
array64k_* groups) are shown apart, in ns per day, with ratios to the floor (the same arrays copied)
and to the loop of single-date calls.
"""
import argparse
import json
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
default_binary = os.path.join(here, "..", "build", "linux", "bin", "calarith_bench")

parser = argparse.ArgumentParser()
parser.add_argument("binary", nargs="?", default=default_binary)
parser.add_argument("--repetitions", type=int, default=5)
parser.add_argument("--filter", default=".")
parser.add_argument("--min-time", default="0.1")
parser.add_argument("--library")
args = parser.parse_args()

env = dict(os.environ)
if args.library:
    # The library is found in DIR before the benchmark's own RUNPATH.
    env["LD_LIBRARY_PATH"] = os.path.abspath(args.library)
    wanted = os.path.join(env["LD_LIBRARY_PATH"], "libcalarith.so.0")
    found = subprocess.run(["ldd", args.binary], env=env, check=True,
                           capture_output=True, text=True).stdout
    if f"libcalarith.so.0 => {wanted} " not in found:
        sys.exit(f"run.py: the benchmark would not load {wanted}:\n{found}")
    print(f"timing {os.path.realpath(wanted)}", file=sys.stderr)

subprocess.run([os.path.join(here, "ensure-locale.sh")], check=True)
out = subprocess.run(
    [args.binary, "--benchmark_format=json",
     f"--benchmark_repetitions={args.repetitions}",
     "--benchmark_report_aggregates_only=true",
     "--benchmark_enable_random_interleaving=true",
     f"--benchmark_min_time={args.min_time}",
     f"--benchmark_filter={args.filter}"],
    check=True, capture_output=True, text=True, env=env).stdout
runs = json.loads(out)["benchmarks"]

medians = {}
for b in runs:
    if b.get("aggregate_name") != "median":
        continue
    parts = b["run_name"].split("/")
    group, contender, rng = parts[0], parts[1], parts[2]
    medians[(group, rng, contender)] = b["real_time"]  # ns

def array_days(group):
    return 1 << 16 if group.startswith("array64k_") else 1 << 20


arrays = {k: v for k, v in medians.items() if k[0].startswith("array")}
for k in arrays:
    del medians[k]

rows = []
for (group, rng, contender), ns in sorted(medians.items()):
    peers = [t for (g, r, c), t in medians.items()
             if g == group and r == rng and not c.startswith("calarith")
             and c != "gregorian_reference"]
    best = min(peers) if peers else None
    rows.append((group, rng, contender, ns,
                 f"{ns / best:.2f}" if best else "-"))

if rows:
    print("| group | range | contender | ns/op | ratio to best peer |")
    print("|---|---|---|---:|---:|")
for group, rng, contender, ns, ratio in rows:
    print(f"| {group} | {rng} | {contender} | {ns:.2f} | {ratio} |")
long_rows = [r for r in rows if r[0] == "group_1mib"]
if long_rows:
    print("\n| group_1mib contender | ns per digit |\n|---|---:|")
    for group, rng, contender, ns, ratio in long_rows:
        print(f"| {contender} | {ns / (1 << 20):.3f} |")
if arrays:
    print("\n| group | calendar | contender | ns per day | to the floor"
          " | to the single loop |\n|---|---|---|---:|---:|---:|")
    for (group, cal, contender), ns in sorted(arrays.items()):
        floor = arrays.get((group, "G", "floor_copy"))
        single = arrays.get((group, cal, "single_loop"))
        print(f"| {group} | {cal} | {contender} | {ns / array_days(group):.3f} | "
              + (f"{ns / floor:.2f}" if floor else "-") + " | "
              + (f"{ns / single:.2f}" if single else "-") + " |")
