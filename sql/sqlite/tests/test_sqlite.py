#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The SQLite extension through Python's sqlite3 module: a table of cases,
NULLs, errors, the host case table that every host runs, and agreement
with SQLite's own julianday() and date() on a generated series of a
million days, both ways; a failing row is named by its SQL or its line.

    test_sqlite.py EXTENSION HOST_CASES
"""
import ctypes
import ctypes.util
import os
import sqlite3
import subprocess
import sys
import unittest

db = sqlite3.connect(":memory:")
db.enable_load_extension(True)
db.load_extension(sys.argv[1])
db.enable_load_extension(False)
host_cases_path = sys.argv[2]
examples_path = sys.argv[3]


def value(sql, *args):
    return db.execute(sql, args).fetchone()[0]


cases = [
    ("SELECT calarith_to_jdn(?, ?, ?)", (2003, 12, 25), 2452999),
    ("SELECT calarith_to_jdn(?, ?, ?, ?)", (2003, 12, 12, "julian"), 2452999),
    ("SELECT calarith_to_jdn(?, ?, ?, ?)", (10522, 10, 31, "A"), 2452999),
    ("SELECT calarith_date(?)", (2**31 - 1,), "5874898-06-03"),
    ("SELECT calarith_date(?, ?)", (-2**31, "J"), "-5884202-03-16"),
    ("SELECT calarith_date(?, ?)", (2453371, "A"), "10523-11-01"),
    ("SELECT calarith_weekday(?)", (2452999,), 4),
    ("SELECT calarith_parse(?, ?, ?)", ("25.12.2003 J", "dmy", "auto"), 2453012),
    ("SELECT calarith_group(?)", ("-1234567",), "-1,234,567"),
    ("SELECT calarith_to_jdn(?, ?, ?)", (None, 12, 25), None),
    ("SELECT calarith_parse(?)", (None,), None),
    ("SELECT calarith_is_valid(?, ?, ?)", (2003, 2, 29), 0),
]
errors = [
    ("SELECT calarith_to_jdn(2003, 2, 30)", "no such Gregorian date: 2003-02-30"),
    ("SELECT calarith_to_jdn('x', 2, 3)", "year must be an integer, not the text"),
    ("SELECT calarith_to_jdn(2003, 2, 3, 'Q')", "unknown calendar 'Q'"),
    ("SELECT calarith_date(2147483648)", "does not fit in 32 bits"),
    ("SELECT calarith_parse('2/29/1900')", "no such Gregorian or Julian date"),
    ("SELECT calarith_group('1.5')", "not an integer"),
]
# SQLite's own count of the memory it has allocated, from the library of
# this process.
sqlite_library = ctypes.CDLL(ctypes.util.find_library("sqlite3"))
sqlite_library.sqlite3_memory_used.restype = ctypes.c_int64
texts = ["SELECT calarith_group('1234567890123')",
         "SELECT calarith_group('-98765432109876543210', '.')",
         "SELECT calarith_date(2452999, 'J')",
         "SELECT calarith_parse('12/25/2003 j', 'mdy', 'auto')"]


# The host case table, through SQL: each row is named by its line.
def host_case(function, calendar, args):
    got = host_case_value(function, None if calendar == "NULL" else calendar,
                          [None if a == "NULL" else a for a in args])
    return "!null" if got is None else got


def integer(a):
    return a if a is None else int(a)


def host_case_value(function, calendar, args):
    def date(iso, letter):
        sign = -1 if iso.startswith("-") else 1
        y, m, d = iso.lstrip("-").split("-")
        return (sign * int(y), int(m), int(d), letter)
    try:
        if function == "to_jdn":
            got = value("SELECT calarith_to_jdn(?, ?, ?, ?)",
                        *map(integer, args), calendar)
            return None if got is None else str(got)
        if function == "is_valid":
            return ["false", "true"][value(
                "SELECT calarith_is_valid(?, ?, ?, ?)", *map(int, args),
                calendar)]
        if function == "from_jdn":
            return value("SELECT calarith_date(?, ?)", integer(args[0]),
                         calendar)
        if function in ("weekday", "selvine_weekday"):
            got = value(f"SELECT calarith_{function}(?)", integer(args[0]))
            return None if got is None else str(got)
        if function == "days_between":
            return str(value("SELECT calarith_to_jdn(?, ?, ?, ?) - "
                             "calarith_to_jdn(?, ?, ?, ?)",
                             *date(*args[:2]), *date(*args[2:])))
        if function == "parse":
            jdn = value("SELECT calarith_parse(?, ?, ?)", args[1], args[0],
                        calendar)
            return jdn  # compared with the expected date's day number
        if function == "group":
            return value("SELECT calarith_group(?, ?)", *args)
        if function == "timezone_offset":
            # The module reads TZ when it loads: a Python and a connection
            # of their own.
            env = {k: v for k, v in os.environ.items() if k.upper() != "TZ"}
            return subprocess.run(
                [sys.executable, "-c",
                 "import sqlite3, sys; db = sqlite3.connect(':memory:'); "
                 "db.enable_load_extension(True); db.load_extension(sys.argv[1]); "
                 "print(db.execute('SELECT calarith_timezone_offset()').fetchone()[0])",
                 sys.argv[1]], env=dict(env, TZ=args[0]), check=True,
                capture_output=True, text=True).stdout.strip()
    except sqlite3.OperationalError as e:
        # The table's error classes, by the words their messages hold.
        with open(host_cases_path, encoding="utf-8") as table:
            for line in table:
                if line.startswith("#:\t"):
                    failure, words = line.rstrip("\n").split("\t")[1:]
                    if words in str(e):
                        return failure
        raise
    raise AssertionError(f"no function {function} in the table's vocabulary")


class SQLite(unittest.TestCase):
    def test_the_sites_examples(self):
        # docs/site/examples.md's SQLite blocks: each statement runs, and
        # where its comment gives a value, the row is that (columns
        # joined by |, as the shell shows them).
        import re
        text = open(examples_path, encoding="utf-8").read()
        found = 0
        for block in re.findall(r"```sqlite\n(.*?)```", text, re.S):
            for line in block.strip("\n").split("\n"):
                sql, _, comment = line.partition("--")
                with self.subTest(sql.strip()):
                    row = db.execute(sql).fetchone()
                    found += 1
                    comment = comment.strip()
                    if not comment.startswith("the "):
                        self.assertEqual("|".join(str(v) for v in row), comment)
        self.assertGreaterEqual(found, 10)

    def test_cases(self):
        for sql, args, expected in cases:
            with self.subTest(sql=sql, args=args):
                self.assertEqual(value(sql, *args), expected)

    def test_errors(self):
        for sql, message in errors:
            with self.subTest(sql):
                with self.assertRaises(sqlite3.OperationalError) as raised:
                    db.execute(sql).fetchone()
                self.assertIn(message, str(raised.exception))

    def test_flags(self):
        # Every function is deterministic and innocuous, so that indexes and
        # generated columns may use it, but the time zone's, which depends
        # on the machine; SQLite enforces the first, and says the flags.
        DETERMINISTIC, INNOCUOUS = 0x800, 0x200000
        for name, flags in db.execute(
                "SELECT name, flags FROM pragma_function_list "
                "WHERE name LIKE 'calarith_%'"):
            with self.subTest(name):
                want = 0 if name == "calarith_timezone_offset" else \
                    DETERMINISTIC | INNOCUOUS
                self.assertEqual(flags & (DETERMINISTIC | INNOCUOUS), want)
        db.execute("CREATE TABLE dates (y, m, d)")
        db.execute("CREATE INDEX by_jdn ON dates (calarith_to_jdn(y, m, d))")
        with self.assertRaises(sqlite3.OperationalError):
            db.execute("CREATE INDEX by_zone ON dates "
                       "(y + calarith_timezone_offset())")

    def test_host_cases(self):
        # The host case table, through SQL: each row is named by its line.
        with open(host_cases_path, encoding="utf-8") as table:
            rows = list(enumerate(table, 1))
        for number, line in rows:
            line = line.rstrip("\n")
            # (SQL has no date value: its dates are day numbers and text.)
            if not line or line.startswith("#") or line.startswith("date_"):
                continue
            with self.subTest(f"cases.tsv line {number}: {line}"):
                function, calendar, expected, *args = line.split("\t")
                got = host_case(function, calendar, args)
                if function == "parse" and not expected.startswith("!"):
                    iso, letter = expected.split(" ")
                    sign = -1 if iso.startswith("-") else 1
                    y, m, d = iso.lstrip("-").split("-")
                    expected = value("SELECT calarith_to_jdn(?, ?, ?, ?)",
                                     sign * int(y), int(m), int(d), letter)
                self.assertEqual(got, expected)

    def test_no_result_left_allocated(self):
        # What a function allocates for its result is SQLite's to free: the
        # memory SQLite counts is the same after ten thousand calls more of
        # each text-returning function, errors included.
        def calls(times):
            for _ in range(times):
                for sql in texts + ["SELECT calarith_group('12x')"]:
                    try:
                        db.execute(sql).fetchone()
                    except sqlite3.OperationalError:
                        pass
        calls(1000)
        before = sqlite_library.sqlite3_memory_used()
        calls(10000)
        after = sqlite_library.sqlite3_memory_used()
        self.assertGreater(before, 0, "SQLite counts no memory")
        self.assertEqual(after, before, "bytes in use, after and before")

    def test_a_million_days_as_sqlite_counts_them(self):
        # A million days from 0001-01-01, both ways against SQLite's own
        # calendar.  SQLite 3.40's date() is wrong on one of them: day
        # 1830692 is 0300-03-01 (julianday('0300-03-01') says so too), but
        # date() gives 0300-02-29, a day that the Gregorian calendar does
        # not have (300 is no leap year): its algorithm truncates a negative
        # quotient towards zero.  That day is checked for exactly that, and
        # left out of the comparison.
        sqlite_wrong_day = 1830692
        self.assertIn(value("SELECT date(? - 0.5)", sqlite_wrong_day),
                      ("0300-02-29", "0300-03-01"))
        self.assertEqual(value("SELECT calarith_date(?)", sqlite_wrong_day),
                         "0300-03-01")
        self.assertEqual(value("SELECT CAST(julianday('0300-03-01') + 0.5 "
                               "AS INTEGER)"), sqlite_wrong_day)
        count, wrong = db.execute("""
            WITH RECURSIVE days(j) AS (
              SELECT 1721426 UNION ALL
              SELECT j + 1 FROM days WHERE j < 1721426 + 999999)
            SELECT count(*), sum(CASE WHEN j = ? THEN 0 ELSE
                     calarith_date(j) IS NOT date(j - 0.5) OR
                     CAST(julianday(calarith_date(j)) + 0.5 AS INTEGER) != j OR
                     calarith_to_jdn(CAST(strftime('%Y', j - 0.5) AS INTEGER),
                                     CAST(strftime('%m', j - 0.5) AS INTEGER),
                                     CAST(strftime('%d', j - 0.5) AS INTEGER))
                       != j
                   END)
            FROM days""", (sqlite_wrong_day,)).fetchone()
        self.assertEqual((count, wrong), (1000000, 0),
                         "days, and those that disagree with SQLite's")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
