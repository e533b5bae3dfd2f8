#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The tool's streaming mode against GNU date -f and the library's own
str_to_date loop, in one run: a million ISO dates of 1900-2099 converted
to day numbers by "calarith jdn -f FILE", to Unix seconds by "date -f FILE
+%s" (TZ=UTC), and read by str_to_date_loop.c in memory.  Best of three
runs; prints a Markdown table.

    throughput.py CALARITH LIBCALARITH_A INCLUDE_DIR
"""
import os
import random
import subprocess
import sys
import tempfile
import time

tool, lib, include = sys.argv[1:]
rng = random.Random(7)
with tempfile.TemporaryDirectory() as work:
    dates = os.path.join(work, "dates.txt")
    with open(dates, "w") as f:
        for _ in range(1000000):
            f.write(f"{rng.randrange(1900, 2100):04}-{rng.randrange(1, 13):02}-"
                    f"{rng.randrange(1, 29):02}\n")
    loop = os.path.join(work, "loop")
    subprocess.run(["cc", "-O2", "-I", include, os.path.join(
        os.path.dirname(__file__), "str_to_date_loop.c"), lib, "-lpthread",
        "-o", loop], check=True)

    def best(command):
        times = []
        for _ in range(3):
            start = time.perf_counter()
            subprocess.run(command, stdout=subprocess.DEVNULL, check=True,
                           env=dict(os.environ, TZ="UTC"))
            times.append(time.perf_counter() - start)
        return min(times) / 1e6 * 1e9  # ns per line

    ours = best([tool, "jdn", "-f", dates])
    gnu = best(["date", "-f", dates, "+%s"])
    floor = float(subprocess.run([loop, dates], capture_output=True,
                                 text=True).stdout)
print("| per line of 1M ISO dates | ns | calarith's ratio | goal | met |")
print("|---|---:|---:|---|---|")
print(f"| `calarith jdn -f FILE` | {ours:.0f} | | | |")
print(f"| GNU `date -f FILE +%s` | {gnu:.0f} | {ours / gnu:.3f}x | "
      f"<= 0.05x | {'yes' if ours / gnu <= 0.05 else 'no'} |")
print(f"| `str_to_date` loop in memory | {floor:.0f} | {ours / floor:.1f}x | "
      f"<= 3x | {'yes' if ours / floor <= 3 else 'no'} |")
