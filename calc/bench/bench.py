#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The add-in's cells against Calc's own: 100,000 rows of each function,
recomputed in one office, against as many cells of the built-in that
computes the same thing, each the median of three full recalculations.

    taskset -c 2 calc/tests/office-env.sh OXT /usr/bin/python3 calc/bench/bench.py

Prints a Markdown table: nanoseconds a cell for the add-in and the
built-in, and their ratio.  The floor is CALARITH.WEEKDAY, which does
nothing but cross from Calc into the component and from there into C:
what one add-in call costs.
"""
import os
import statistics
import sys
import tempfile
import time

import uno
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests"))
from office import Office  # noqa: E402

ROWS = int(os.environ.get("CALC_BENCH_ROWS", 100_000))
SERIAL = 2415019  # the day number of Calc's day 0, 1899-12-30
# The add-in's formula and the built-in's, of row r: A the day number, B a
# year, C the Calc date of A, D a date text.
CASES = [
    ("CALARITH.TOJDN(B{r};12;25)", "DATE(B{r};12;25)"),
    ("CALARITH.YEAR(A{r})", "YEAR(C{r})"),
    ("CALARITH.MONTH(A{r})", "MONTH(C{r})"),
    ("CALARITH.DAY(A{r})", "DAY(C{r})"),
    ("CALARITH.ISODATE(A{r})", 'TEXT(C{r};"YYYY-MM-DD")'),
    ("CALARITH.ISVALID(B{r};2;29)", "ISLEAPYEAR(DATE(B{r};1;1))"),
    ("CALARITH.WEEKDAY(A{r})", "WEEKDAY(C{r})"),
    ("CALARITH.DAYSBETWEEN(B{r};1;1;2000;1;1)", "DATE(B{r};1;1)-DATE(2000;1;1)"),
    ("CALARITH.PARSE(D{r})", "DATEVALUE(D{r})"),
    ("CALARITH.GROUP(A{r})", 'TEXT(A{r};"#,##0")'),
]


def timed(doc, sheet, formula):
    # One formula filled down (setFormulaArray takes time quadratic in the
    # rows).
    cells = sheet.getCellRangeByName(f"E1:E{ROWS}")
    sheet.getCellByPosition(4, 0).setFormula("=" + formula.format(r=1))
    cells.fillAuto(uno.Enum("com.sun.star.sheet.FillDirection", "TO_BOTTOM"),
                   1)
    times = []
    for _ in range(3):
        start = time.perf_counter()
        doc.calculateAll()
        times.append(time.perf_counter() - start)
    errors = sum(1 for r in (0, ROWS // 2, ROWS - 1)
                 if sheet.getCellByPosition(4, r).getError())
    if errors:
        raise SystemExit(f"{formula}: cells in error")
    cells.clearContents(1 | 2 | 4 | 16)  # values, dates, strings, formulas
    return statistics.median(times) / ROWS * 1e9


def main():
    with tempfile.TemporaryDirectory(dir=os.environ["CALC_SCRATCH"]) as scratch:
        office = Office(scratch, os.environ["CALC_OXT"])
        office.start()
        try:
            doc = office.new_sheet()
            # Cells are computed when timed, not as they are written.
            doc.enableAutomaticCalculation(False)
            sheet = doc.Sheets.getByIndex(0)
            data = tuple((2451545.0 + r, 1900.0 + r % 200,
                          2451545.0 + r - SERIAL,
                          f"{r % 12 + 1}/{r % 28 + 1}/{1900 + r % 200}")
                         for r in range(ROWS))
            sheet.getCellRangeByName(f"A1:D{ROWS}").setDataArray(data)
            empty = timed(doc, sheet, "0")
            print(f"{ROWS} cells each; ns a cell, less a cell of =0 "
                  f"({empty:.0f} ns)\n", flush=True)
            print("| add-in | ns | built-in | ns | ratio |")
            print("|---|---:|---|---:|---:|")
            for ours, theirs in CASES:
                a = timed(doc, sheet, ours) - empty
                b = timed(doc, sheet, theirs) - empty
                print(f"| `{ours.format(r=1)}` | {a:.0f} | "
                      f"`{theirs.format(r=1)}` | {b:.0f} | {a / b:.1f} |",
                      flush=True)
            doc.close(True)
        finally:
            office.stop()


if __name__ == "__main__":
    main()
