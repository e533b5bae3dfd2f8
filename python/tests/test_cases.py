# SPDX-License-Identifier: MIT
"""The table of cases that every host runs (tests/hosts/cases.tsv), through
the package's own API; each row is a test named by its line."""
import os
import subprocess
import sys

import pytest

import calarith

TABLE = os.environ.get("CALARITH_CASES",
                       os.path.join(os.path.dirname(__file__), "..", "..",
                                    "tests", "hosts", "cases.tsv"))


def rows():
    with open(TABLE, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield pytest.param(line.split("\t"), id=f"line{number}")


def date(iso, letter):
    sign = -1 if iso.startswith("-") else 1
    year, month, day = iso.lstrip("-").split("-")
    return (sign * int(year), int(month), int(day), letter)


def iso(d):
    return f"{'-' if d.year < 0 else ''}{abs(d.year):04d}-{d.month:02d}-{d.day:02d}"


# The table's error classes, by the words their messages hold.
CLASSES = [line.rstrip("\n").split("\t")[1:] for line in
           open(os.environ["CALARITH_CASES"], encoding="utf-8")
           if line.startswith("#:\t")]


def error_class(message):
    for failure, words in CLASSES:
        if words in message:
            return failure
    raise AssertionError(f"a message of no class in the table: {message}")


def evaluate(function, calendar, args):
    calendar = None if calendar == "NULL" else calendar
    args = [None if a == "NULL" else a for a in args]
    if None in args or calendar is None:
        # Python's null is no value of any argument: every function refuses
        # it as a TypeError.
        try:
            evaluate_values(function, calendar, args)
        except TypeError:
            return "!null"
        return "accepted None"
    return evaluate_values(function, calendar, args)


def integer(a):
    return a if a is None else int(a)


def evaluate_values(function, calendar, args):
    try:
        if function == "to_jdn":
            return str(calarith.to_jdn(*map(integer, args), calendar))
        if function == "is_valid":
            return str(calarith.is_valid(*map(int, args), calendar)).lower()
        if function == "from_jdn":
            return iso(calarith.from_jdn(integer(args[0]), calendar))
        if function == "weekday":
            return str(calarith.weekday(integer(args[0])))
        if function == "selvine_weekday":
            return str(calarith.selvine_weekday(int(args[0])))
        if function == "days_between":
            return str(calarith.days_between(date(*args[:2]), date(*args[2:])))
        if function == "parse":
            d = calarith.parse(args[1], args[0], calendar)
            return f"{iso(d)} {d.calendar}"
        if function == "group":
            return calarith.group(args[0], args[1])
        if function == "date_new":
            return iso(calarith.Date(*map(int, args), calendar))
        if function.startswith("date_"):
            a = calarith.Date(*date(*args[:2]))
            b = calarith.Date(*date(*args[2:]))
            return {"date_compare": lambda: str((a > b) - (a < b)),
                    "date_equal": lambda: str(a == b).lower(),
                    "date_same_day": lambda: str(a.same_day(b)).lower()
                    }[function]()
        if function == "timezone_offset":
            # The library reads TZ when it loads: a Python of its own.
            env = {k: v for k, v in os.environ.items() if k.upper() != "TZ"}
            return subprocess.run(
                [sys.executable, "-c",
                 "import calarith; print(calarith.timezone_offset())"],
                env=dict(env, TZ=args[0]), check=True, capture_output=True,
                text=True).stdout.strip()
    except OverflowError:
        return "!out_of_range"
    except ValueError as e:
        return error_class(str(e))
    raise AssertionError(f"no function {function} in the table's vocabulary")


@pytest.mark.parametrize("fields", rows())
def test_case(fields):
    function, calendar, expected, *args = fields
    assert evaluate(function, calendar, args) == expected
