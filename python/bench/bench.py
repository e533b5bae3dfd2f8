# SPDX-License-Identifier: MIT
"""The Python package against its peers, in one run (timeit, best of
repeats): scalar conversions against datetime.date and convertdate, the
array conversion against the C library's whole-array function and its
loop of single-date calls (c_loop.c, built here against libcalarith.a),
a Python loop over date.fromordinal and NumPy's datetime64 field
extraction.  Prints a Markdown table of times and ratios.

    bench.py LIBCALARITH_A INCLUDE_DIR
"""
import datetime
import os
import random
import subprocess
import sys
import tempfile
import timeit

import numpy
from convertdate import gregorian

import calarith

lib, include = sys.argv[1], sys.argv[2]
N = 10_000_000
rng = random.Random(7)
dates = [datetime.date.fromordinal(rng.randrange(1, 3652059))
         for _ in range(1000)]
ymds = [(d.year, d.month, d.day) for d in dates]
jdns = [calarith.jdn_of(d) for d in dates]


def per_call(stmt, number=200):
    """Best time per item of stmt over the 1000 inputs, in ns."""
    t = min(timeit.repeat(stmt, number=number, repeat=7, globals=globals()))
    return t / (number * 1000) * 1e9


rows = []


def row(name, ours, peer, peer_name, goal):
    ratio = ours / peer
    rows.append(f"| {name} | {ours:.1f} | {peer_name} {peer:.1f} | "
                f"{ratio:.2f}x | {goal} | {'yes' if eval(goal.replace('x', ''), {'r': ratio}) else 'no'} |")


to_ours = per_call("for y, m, d in ymds: calarith.to_jdn(y, m, d)")
to_dt = per_call("for y, m, d in ymds: datetime.date(y, m, d).toordinal()")
to_cd = per_call("for y, m, d in ymds: gregorian.to_jd(y, m, d)", 20)
from_ours = per_call("for j in jdns: calarith.from_jdn(j)")
from_dt = per_call("for j in jdns: datetime.date.fromordinal(j - 1721425)")
from_cd = per_call("for j in jdns: gregorian.from_jd(j - 0.5)", 20)
empty = per_call("for y, m, d in ymds: pass")
weekday_call = per_call("for j in jdns: calarith.weekday(j)")
# The floor of any call from Python: a C builtin of three int arguments
# that does next to nothing.
floor3 = per_call("for y, m, d in ymds: max(y, m, d)")
row("to_jdn(y, m, d)", to_ours, to_dt, "date(y, m, d).toordinal()", "r <= 1.0x")
row("to_jdn(y, m, d)", to_ours, to_cd, "convertdate", "r <= 0.05x")
row("from_jdn(j)", from_ours, from_dt, "date.fromordinal(j - 1721425)",
    "r <= 1.0x")
row("from_jdn(j)", from_ours, from_cd, "convertdate", "r <= 0.05x")
isos = [d.isoformat() for d in dates]
parse_ours = per_call("for t in isos: calarith.parse(t, 'ymd')")
parse_dt = per_call("for t in isos: datetime.date.fromisoformat(t)")
row("parse(iso, 'ymd')", parse_ours, parse_dt, "date.fromisoformat(iso)",
    "r <= 1.0x")

array = numpy.random.default_rng(7).integers(
    calarith.jdn_of(datetime.date.min), calarith.jdn_of(datetime.date.max),
    N, dtype=numpy.int64).astype(numpy.int32)
t_arr = min(timeit.repeat(lambda: calarith.from_jdn_array(array), number=1,
                          repeat=5)) / N * 1e9
with tempfile.TemporaryDirectory() as work:
    exe = os.path.join(work, "c_loop")
    subprocess.run(["cc", "-O2", "-I", include,
                    os.path.join(os.path.dirname(__file__), "c_loop.c"), lib,
                    "-lpthread", "-o", exe], check=True)
    t_c, t_c_loop = map(float, subprocess.run(
        [exe, str(N)], capture_output=True, text=True).stdout.split())
small = array[:1_000_000].tolist()
t_loop = min(timeit.repeat(
    lambda: [datetime.date.fromordinal(j - 1721425) for j in small],
    number=1, repeat=3)) / len(small) * 1e9


def numpy_fields(a):
    days = (a - 2440588).astype("datetime64[D]")
    months = days.astype("datetime64[M]")
    return (months.astype("datetime64[Y]").astype(numpy.int32) + 1970,
            months.astype(numpy.int32) % 12 + 1,
            (days - months).astype(numpy.int32) + 1)


t_np = min(timeit.repeat(lambda: numpy_fields(array), number=1,
                         repeat=5)) / N * 1e9
row("from_jdn_array, 10M days", t_arr, t_c,
    "the C library's jdn_to_dates", "r <= 1.5x")
row("from_jdn_array, 10M days", t_arr, t_c_loop,
    "the C library's loop of jdn_to_euro_date", "r <= 1.5x")
row("from_jdn_array, 10M days", t_arr, t_loop, "a loop of date.fromordinal",
    "r <= 0.01x")
row("from_jdn_array, 10M days", t_arr, t_np, "NumPy datetime64 fields",
    "r < 1.0x")
array64 = array.astype(numpy.int64)
t_arr64 = min(timeit.repeat(lambda: calarith.from_jdn_array(array64),
                            number=1, repeat=5)) / N * 1e9
row("from_jdn_array of int64, 10M days", t_arr64, t_arr, "the same of int32",
    "r <= 1.3x")
# A short array, where the call is the cost: ns a call of 16 days.
few = array[:16].copy()
few_array = __import__("array").array("i", few.tolist())
t16 = min(timeit.repeat(lambda: calarith.from_jdn_array(few), number=20000,
                        repeat=7)) / 20000 * 1e9
t16_array = min(timeit.repeat(lambda: calarith.from_jdn_array(few_array),
                              number=20000, repeat=7)) / 20000 * 1e9
rows.append(f"| from_jdn_array, 16 days (NumPy), a call | {t16:.0f} | the goal "
            f"600 | {t16 / 600:.2f}x | r <= 1.0x | "
            f"{'yes' if t16 <= 600 else 'no'} |")
rows.append(f"| from_jdn_array, 16 days (array('i')), a call | {t16_array:.0f}"
            f" | the goal 600 | {t16_array / 600:.2f}x | r <= 1.0x | "
            f"{'yes' if t16_array <= 600 else 'no'} |")
fields16 = calarith.from_jdn_array(few)
t16_to = min(timeit.repeat(lambda: calarith.to_jdn_array(*fields16),
                           number=20000, repeat=7)) / 20000 * 1e9
rows.append(f"| to_jdn_array, 16 dates (NumPy), a call | {t16_to:.0f} | the "
            f"goal 600 | {t16_to / 600:.2f}x | r <= 1.0x | "
            f"{'yes' if t16_to <= 600 else 'no'} |")
print("| call | ours, ns | peer, ns | ratio | goal | met |")
print("|---|---:|---|---:|---|---|")
print("\n".join(rows))
print(f"\nThe Python loop alone costs {empty:.1f} ns per item of the scalar"
      f" rows, included in both sides; max(y, m, d), a builtin call of three"
      f" ints, costs {floor3:.1f} ns with it; calarith.weekday(j), a call of"
      f" one int into this extension, {weekday_call:.1f} ns.  The floor of"
      f" parse is from_jdn(j), the same call and Date made of one int:"
      f" {from_ours / parse_dt:.2f}x date.fromisoformat.")
