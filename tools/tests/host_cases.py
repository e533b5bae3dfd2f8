#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The host case table (tests/hosts/cases.tsv) through the calarith tool's
commands and their JSON output; a row whose answer differs is named by its
line.

    host_cases.py CASES TOOL [EMULATOR...]

The tool's DATE arguments may carry their letter (--calendar auto reads
it from the text), so rows that ask for auto where a date is converted
are no question for the tool, nor are rows with a NULL argument (a
command line has none); they are left out.
"""
import json
import os
import subprocess
import sys
import unittest

table, *tool = sys.argv[1:]
del sys.argv[1:]
names = {"G": "gregorian", "J": "julian", "A": "selvine"}


def run(*args, env=None):
    p = subprocess.run(tool + ["--json", *args], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, text=True, env=env)
    return json.loads(p.stdout)



def iso(y, m, d):
    y = int(y)
    return f"{'-' if y < 0 else ''}{abs(y):04d}-{int(m):02d}-{int(d):02d}"


# The table's error classes, by the words their messages hold.
CLASSES = [line.rstrip("\n").split("\t")[1:] for line in
           open(table, encoding="utf-8") if line.startswith("#:\t")]


def error_class(message):
    for failure, words in CLASSES:
        if words in message:
            return failure
    return "error: " + message


def jdn(date, calendar):
    out = run("jdn", "--calendar", calendar, "--", date)
    return error_class(out["error"]) if "error" in out else out["jdn"]


PARSE_STATUS = {-1: "!not_a_date", -2: "!no_such_date", -6: "!no_such_date",
                -5: "!too_large", -3: "!bad_letter"}


def answer(function, calendar, args):
    if function in ("to_jdn", "is_valid"):
        got = jdn(iso(*args), calendar)
        if function == "is_valid":
            return "true" if isinstance(got, int) else "false"
        return str(got)
    if function == "from_jdn":
        out = run("date", "--calendar", calendar, "--", args[0])
        if "error" in out:
            return error_class(out["error"])
        return out[names[calendar.upper()[0]] if len(calendar) == 1
                   else calendar.lower()]["iso"]
    if function == "weekday":
        return str(run("weekday", "--", args[0])["weekday"])
    if function == "selvine_weekday":
        return str(run("selvine", "--", args[0])["selvine_weekday"])
    if function == "days_between":
        a, b = jdn(args[0], args[1]), jdn(args[2], args[3])
        return str(a - b) if isinstance(a, int) and isinstance(b, int) else (
            a if isinstance(a, str) else b)
    if function == "parse":
        out = run("parse", "--order", args[0], "--calendar", calendar, "--",
                  args[1])
        if "status" not in out:
            return error_class(out["error"])
        if out["status"] != 0:
            return PARSE_STATUS[out["status"]]
        return f"{out['record']['iso']} {out['record']['calendar']}"
    if function == "timezone_offset":
        env = {k: v for k, v in os.environ.items() if k.upper() != "TZ"}
        return str(run("tz", env=dict(env, TZ=args[0]))["seconds_west"])
    if function == "group":
        out = run("group", "--separator", args[1], "--", args[0])
        return error_class(out["error"]) if "error" in out else out["result"]
    raise AssertionError(f"no function {function} in the table's vocabulary")


class HostCases(unittest.TestCase):
    def test_every_row(self):
        asked = 0
        for number, line in enumerate(open(table, encoding="utf-8"), 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            function, calendar, expected, *args = line.split("\t")
            # Nor are NULL rows: a command line has no null value.
            if (function in ("to_jdn", "is_valid") and
                    calendar.lower() in ("auto", "?")) or \
                    "NULL" in [calendar, *args] or function.startswith("date_"):
                # (The tool has no date value: its dates are text.)
                continue
            asked += 1
            with self.subTest(line=number, row=line):
                self.assertEqual(answer(function, calendar, args), expected)
        self.assertGreater(asked, 100)


if __name__ == "__main__":
    unittest.main()
