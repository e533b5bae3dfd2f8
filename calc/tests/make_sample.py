#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes calc/sample.fods, the add-in's sample sheet: a row for each case
below, computed by the add-in in a private office and saved with its
results.  The tests recompute it and hold every cell to the saved value
and to the tool's answer; the README and the site show it.

    calc/tests/office-env.sh OXT /usr/bin/python3 calc/tests/make_sample.py OUT

OUT is written by the office's user (nobody, when root runs it): a
folder that user may write to, then copied to calc/sample.fods.

Columns: the function, how many argument cells its formula takes, the
argument cells (an empty one is an empty cell), the formula's result, and
what the row shows.  A row that shows an error shows its number, the
formula wrapped in ERRORTYPE (502 for Err:502, 519 for #VALUE!): no cell
of the sheet is in error.  The office runs with TZ=EST5EDT.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from office import Office, props  # noqa: E402

EMPTY = None
# function, arguments, what the row shows
ROWS = [
    ("CALARITH.TOJDN", [2003, 12, 25], "a Gregorian date (the default)"),
    ("CALARITH.TOJDN", [2003, 12, 12, "J"], "a Julian date"),
    ("CALARITH.TOJDN", [10522, 10, 31, "selvine"], "a selvine date, by name"),
    ("CALARITH.TOJDN", [2003, 2, 30], "no such date: Err:502"),
    ("CALARITH.TOJDN", [5874898, 6, 4],
     "a date whose day number lies outside 32 bits: Err:502"),
    ("CALARITH.TOJDN", [2003, 12, 25, "x"], "an unknown calendar: Err:502"),
    ("CALARITH.TOJDN", [EMPTY, 1, 1], "an empty cell is 0, the year 1 BC"),
    ("CALARITH.TOJDN", ["2003", 12, 25], "a number as text, as Calc reads one"),
    ("CALARITH.YEAR", [2452999, "J"], "the Julian year of a day number"),
    ("CALARITH.MONTH", [2452999, "J"], "its month"),
    ("CALARITH.DAY", [2452999, "J"], "its day"),
    ("CALARITH.YEAR", [2452999.7], "a fraction of a day is cut off"),
    ("CALARITH.YEAR", [1e10], "a day number outside 32 bits: Err:502"),
    ("CALARITH.ISODATE", [2452999, "A"], "the selvine date as text"),
    ("CALARITH.ISODATE", [-2147483648], "the first day number"),
    ("CALARITH.ISODATE", [2147483647, "julian"], "the last one, Julian"),
    ("CALARITH.ISVALID", [2000, 2, 29], "a leap day"),
    ("CALARITH.ISVALID", [1900, 2, 29], "no Gregorian leap day"),
    ("CALARITH.ISVALID", [1900, 2, 29, "J"], "a Julian leap day"),
    ("CALARITH.WEEKDAY", [2452999], "Thursday: 4"),
    ("CALARITH.SELVINEWEEKDAY", [2452999], "the selvine weekday"),
    ("CALARITH.DAYSBETWEEN", [2004, 1, 1, 2003, 1, 1], "a year"),
    ("CALARITH.DAYSBETWEEN", [1582, 10, 15, 1582, 10, 4, "G", "J"],
     "the Gregorian reform: one day"),
    ("CALARITH.DAYSBETWEEN", [5874898, 6, 3, -5884323, 5, 15],
     "the whole range, beyond 32 bits"),
    ("CALARITH.PARSE", ["12/25/2003"], "month/day/year (the default)"),
    ("CALARITH.PARSE", ["25.12.2003", "dmy"], "day.month.year"),
    ("CALARITH.PARSE", ["12/25/2003 julian", "mdy", "auto"],
     "the calendar read from the text"),
    ("CALARITH.PARSE", ["12/25-2003"], "not the form of a date: #VALUE!"),
    ("CALARITH.PARSE", ["12/25/2003", "ydm"], "an unknown order: Err:502"),
    ("CALARITH.PARSECALENDAR", ["12/25/2003 julian", "mdy", "auto"],
     "the calendar the text names"),
    ("CALARITH.GROUP", [1234567], "a number's digits"),
    ("CALARITH.GROUP", ["-1234", "."], "digits as text, another separator"),
    ("CALARITH.GROUP", ["12-345"], "no integer: Err:502"),
    ("CALARITH.TIMEZONE", [], "seconds west of UTC (TZ=EST5EDT)"),
]
# The rows whose result is an error end with its name.
ERRORS = (": Err:502", ": #VALUE!")
HEADER = ["function", "arguments", "1", "2", "3", "4", "5", "6", "7", "8",
          "result", "what it shows"]
RESULT = 10  # the result's column, K


def column(index):
    return chr(ord("A") + index)


def write(sheet):
    for c, text in enumerate(HEADER):
        sheet.getCellByPosition(c, 0).setString(text)
    for r, (function, args, what) in enumerate(ROWS, 1):
        sheet.getCellByPosition(0, r).setString(function)
        sheet.getCellByPosition(1, r).setValue(len(args))
        for c, value in enumerate(args, 2):
            cell = sheet.getCellByPosition(c, r)
            if isinstance(value, str):
                cell.setString(value)
            elif value is not None:
                cell.setValue(value)
        refs = ";".join(f"{column(c)}{r + 1}" for c in range(2, 2 + len(args)))
        formula = f"{function}({refs})"
        if what.endswith(ERRORS):
            formula = f"ERRORTYPE({formula})"
        sheet.getCellByPosition(RESULT, r).setFormula("=" + formula)
        sheet.getCellByPosition(RESULT + 1, r).setString(what)


def main(out):
    with tempfile.TemporaryDirectory(dir=os.environ["CALC_SCRATCH"]) as scratch:
        office = Office(scratch, os.environ["CALC_OXT"])
        office.env["TZ"] = "EST5EDT"
        office.start()
        try:
            doc = office.new_sheet()
            write(doc.Sheets.getByIndex(0))
            doc.calculateAll()
            doc.storeToURL(
                "file://" + os.path.abspath(out),
                props(FilterName="OpenDocument Spreadsheet Flat XML"))
            doc.close(True)
        finally:
            office.stop()
    # The office writes no comment of its own; the licence line follows
    # the XML declaration.
    text = open(out, encoding="utf-8").read()
    declaration, rest = text.split("\n", 1)
    open(out, "w", encoding="utf-8").write(
        declaration + "\n<!-- SPDX-License-Identifier: MIT -->\n" + rest)


if __name__ == "__main__":
    main(*sys.argv[1:])
