#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The SQLite extension against SQLite's own date functions, in one run,
the same query shape for each: a million day numbers to dates
(calarith_date against date) and a million ISO texts to day numbers
(calarith_parse against julianday).  Best of five; prints a Markdown table.

    bench_sqlite.py EXTENSION
"""
import sqlite3
import sys
import time

db = sqlite3.connect(":memory:")
db.enable_load_extension(True)
db.load_extension(sys.argv[1])
db.execute("""CREATE TABLE t AS
    WITH RECURSIVE s(j) AS (SELECT 2000000 UNION ALL SELECT j + 1 FROM s
                            WHERE j < 2000000 + 999999)
    SELECT j, date(j) AS iso FROM s""")


def best(sql):
    times = []
    for _ in range(5):
        start = time.perf_counter()
        db.execute(sql).fetchall()
        times.append(time.perf_counter() - start)
    return min(times) * 1e9 / 1e6  # ns per row


rows = [
    ("day number to date", "SELECT count(calarith_date(j)) FROM t",
     "SELECT count(date(j)) FROM t"),
    ("ISO text to day number", "SELECT sum(calarith_parse(iso, 'ymd')) FROM t",
     "SELECT sum(julianday(iso)) FROM t"),
]
print("| conversion, 1M rows | calarith, ns/row | SQLite, ns/row | ratio |")
print("|---|---:|---:|---:|")
for name, ours, theirs in rows:
    a, b = best(ours), best(theirs)
    print(f"| {name} | {a:.0f} | {b:.0f} | {a / b:.2f}x |")
loop = best("SELECT count(j) FROM t")
call = best("SELECT count(calarith_weekday(j)) FROM t")
print(f"\nThe scan alone, count(j): {loop:.0f} ns per row; with the cheapest"
      f" call of the extension, calarith_weekday(j): {call:.0f} ns.")
