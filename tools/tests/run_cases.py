#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The calarith tool's cases, run as a user runs it: the exit status,
stdout and stderr of each, and every --json output read by a JSON parser;
a failing case is named by its command line.

    run_cases.py PROGRAM [EMULATOR...]

CALARITH_VERSION is the version the tool must say it was built with.

Under an emulator (Wine) the cases that need a Unix device are left out.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

program, emulator = os.path.abspath(sys.argv[1]), sys.argv[2:]
native = not emulator

# (arguments, exit status, stdout pattern, stderr pattern, JSON fields).
# Patterns are regular expressions searched in the output (None: the
# stream must be empty); JSON fields, where given, must be in the one JSON
# document on stdout with these values.
OK = ""
cases = [
    # Conversions, with ISO years: four digits at least, '-' before negatives.
    (["jdn", "2003-12-25"], 0, r"^2452999\n$", None, None),
    (["jdn", "-4712-01-01", "--calendar", "J"], 0, r"^0\n$", None, None),
    (["jdn", "1/1/-4712", "--order", "mdy", "--calendar=J"], 0, r"^0\n$",
     None, None),
    (["jdn", "10522-10-31", "--calendar", "A"], 0, r"^2452999\n$", None, None),
    (["jdn", "5874898-06-03"], 0, r"^2147483647\n$", None, None),
    (["jdn", "-5884323-05-15"], 0, r"^-2147483648\n$", None, None),
    (["date", "2452999"], 0,
     r"^Gregorian  2003-12-25  Thursday\nJulian     2003-12-12  Thursday\n"
     r"selvine    10522-10-31  weekday 4 of 5\n$", None, None),
    (["date", "2000000", "--calendar", "G"], 0, r"^0763-09-18\n$", None, None),
    (["date", "1721060", "--calendar", "G"], 0, r"^0000-01-01\n$", None, None),
    (["date", "0"], 0, r"^Gregorian  -4713-11-24  Monday\n", None, None),
    (["date", "2147483647", "--json"], 0, None, None,
     {"jdn": 2147483647, "weekday": 2, "weekday_name": "Tuesday",
      "gregorian": {"year": 5874898, "month": 6, "day": 3,
                    "iso": "5874898-06-03", "calendar": "G",
                    "calendar_code": 71, "jdn": 2147483647, "valid": 1}}),
    (["selvine", "2453371"], 0, r"^selvine    10523-11-01  weekday 0 of 5 "
     r"\(the intercalary day\)\n$", None, None),
    (["weekday", "-1"], 0, r"^0 Sunday\n$", None, None),
    (["weekday", "--json", "--", "-1"], 0, None, None,
     {"jdn": -1, "weekday": 0, "weekday_name": "Sunday"}),
    (["elapsed", "2003-01-01", "2004-01-01"], 0, r"^-365\n$", None, None),
    (["elapsed", "1582-10-15 g", "1582-10-04 j", "--calendar", "auto"], 0,
     r"^1\n$", None, None),
    (["elapsed", "1582-10-15 g", "1582-10-04 j", "--calendar", "?"], 0,
     r"^1\n$", None, None),
    (["--json", "elapsed", "2004-01-01", "2003-01-01"], 0, None, None,
     {"days": 365}),
    (["parse", "12/25/2003", "--json"], 0, None, None,
     {"status": 0, "meaning": "a valid date",
      "record": {"year": 2003, "month": 12, "day": 25, "calendar": "G",
                 "calendar_code": 71, "jdn": 2452999, "valid": 1}}),
    (["parse", "12/25/2003 julian", "--calendar", "auto"], 0,
     r"calendar J  jdn 2453012  valid 1", None, None),
    (["group", "-1234567"], 0, r"^-1,234,567\n$", None, None),
    (["group", "1234567", "--separator", ".", "--json"], 0, None, None,
     {"result": "1.234.567"}),
    (["tz"], 0, r"^18000\n$", None, None),
    (["tz", "--json"], 0, None, None, {"seconds_west": 18000}),
    # Help and version, anywhere.
    (["--help"], 0, r"^Usage: calarith COMMAND", None, None),
    (["jdn", "-h"], 0, r"^Usage: calarith COMMAND", None, None),
    (["date", "1", "--help"], 0, r"TZ is read when the library loads", None,
     None),
    (["--version"], 0, r"^calarith \d+\.\d+\.\d+(-dev|-rc\d+)?\n", None, None),
    # Usage errors: exit 2, one line and a pointer to --help.
    ([], 2, None, r"^calarith: missing command\nTry 'calarith --help'", None),
    (["foo"], 2, None, r"^calarith: 'foo': unknown command\n", None),
    (["frobnicate", "1"], 2, None, r"'frobnicate': unknown command", None),
    (["--frob", "tz"], 2, None, r"'--frob': unknown option", None),
    (["-x", "tz"], 2, None, r"'-x': unknown option", None),
    (["elapsed", "2003-12-25"], 2, None,
     r"'elapsed': missing argument \(usage: calarith elapsed DATE DATE\)", None),
    (["jdn", "2003-12-25", "2003-12-26"], 2, None, "too many arguments", None),
    (["jdn", "2003-12-25", "--calendar", "X"], 2, None, "unknown calendar",
     None),
    (["jdn", "2003-12-25", "--calendar"], 2, None, "needs a value", None),
    (["jdn", "12/25"], 2, None, r"'12/25': not a date of the form", None),
    (["date", "abc"], 2, None, r"'abc': not an integer", None),
    (["date", ""], 2, None, r": not an integer", None),
    (["date", "0x10"], 2, None, r"'0x10': not an integer", None),
    (["date", "1e3"], 2, None, r"'1e3': not an integer", None),
    (["date", " 5"], 2, None, r"not an integer", None),
    (["date", "5 "], 2, None, r"not an integer", None),
    (["date", "+5"], 2, None, r"not an integer", None),
    (["group", "1234567.891"], 2, None, r"'1234567\.891': not an integer", None),
    (["group", "12.5"], 2, None, r"not an integer", None),
    (["--json", "frobnicate"], 2, None, r"unknown command",
     {"error": "unknown command", "argument": "frobnicate", "exit": 2}),
    (["--json", "group", "\u20ac1234"], 2, None, r"not an integer",
     {"error": "not an integer", "exit": 2}),
    # Values the library rejects: exit 1, the cause on stderr.
    (["jdn", "2003-02-30"], 1, None, r"'2003-02-30': no such Gregorian date",
     None),
    (["jdn", "5874898-06-04"], 1, None,
     r"outside the range of 32-bit day numbers", None),
    (["jdn", "--json", "10522-01-37", "--calendar", "A"], 1, None,
     r"no such selvine date", {"error": "no such selvine date", "exit": 1}),
    (["date", "2147483648"], 1, None, r"not a 32-bit day number", None),
    (["date", "-2147483649", "--calendar", "G"], 1, None,
     r"not a 32-bit day number", None),
    (["date", "-2147483648", "--calendar", "J"], 0, r"^-5884202-03-16\n$",
     None, None),
    (["date", "4294967296"], 1, None, r"not a 32-bit day number", None),
    (["date", "1" * 40, "--calendar", "G"], 1, None,
     r"not a 32-bit day number", None),
    (["date", "-0", "--calendar", "G"], 0, r"^-4713-11-24\n$", None, None),
    (["date", "0002452999", "--calendar", "A"], 0, r"^10522-10-31\n$", None,
     None),
    (["elapsed", "10523-01-01 a", "2003-01-01 g", "--calendar", "auto"], 1,
     None, r"between a selvine and a Gregorian or Julian date", None),
    (["--json", "elapsed", "5874898-06-03", "-4713-11-23"], 1, None,
     r"the dates are 2147483648 days apart, past the 32-bit range", {"exit": 1}),
    (["parse", "2/29/1900"], 1,
     r"^status -2: no such Gregorian or Julian date\n",
     r"'2/29/1900': no such Gregorian or Julian date \(status -2\)", None),
    (["parse", "2/29/1900", "--json"], 1, None, r"status -2",
     {"status": -2, "error": "no such Gregorian or Julian date"}),
    # ISO years in every width: at least four digits out, any number in.
    (["date", "1738227", "--calendar", "G"], 0, r"^0047-01-01\n$", None, None),
    (["jdn", "47-01-01"], 0, r"^1738227\n$", None, None),
    (["jdn", "00047-01-01"], 0, r"^1738227\n$", None, None),
    (["date", "1703894", "--calendar", "G"], 0, r"^-0047-01-01\n$", None,
     None),
    (["jdn", "-47-01-01"], 0, r"^1703894\n$", None, None),
    (["jdn", "-00047-01-01"], 0, r"^1703894\n$", None, None),
    (["jdn", "-4713-11-24"], 0, r"^0\n$", None, None),
    (["date", "1721059", "--calendar", "G"], 0, r"^-0001-12-31\n$", None,
     None),
    # Years past 32 bits are outside the range, never another year.
    (["jdn", "4294969299-12-25"], 1, None, r"outside the range", None),
    (["jdn", "-4294965293-12-25"], 1, None, r"outside the range", None),
    (["jdn", "99999999999999999999-12-25"], 1, None, r"outside the range",
     None),
    # One text under each order.
    (["jdn", "01/02/03", "--order", "mdy"], 0, r"^1722157\n$", None, None),
    (["jdn", "01/02/03", "--order", "dmy"], 0, r"^1722187\n$", None, None),
    (["jdn", "01/02/03", "--order", "ymd"], 0, r"^1721459\n$", None, None),
    # After "--" nothing is an option, for the --json pre-scan either.
    (["group", "--", "--json"], 2, None, r"^calarith: '--json': not an integer",
     None),
    (["--", "--help"], 2, None, r"^calarith: '--help': unknown command", None),
    (["date", "--", "--version"], 2, None, r"'--version': not an integer", None),
    (["jdn", "--", "--calendar=J"], 2, None, r"'--calendar=J': not a date",
     None),
    (["weekday", "--json", "--", "-h"], 2, None, r"'-h': not an integer",
     {"error": "not an integer", "argument": "-h", "exit": 2}),
]

# Exactly 2^31 days apart the other way is the last difference that fits.
cases.append((["elapsed", "-4713-11-23", "5874898-06-03"], 0,
              r"^-2147483648\n$", None, None))
# Option values in any letter case, long options by unique prefix, --json
# for help and version, and options whose meaning is none.
cases += [
    (["jdn", "2003-12-12", "--calendar", "Julian"], 0, r"^2452999\n$", None,
     None),
    (["jdn", "2003/12/25", "--order", "YMD"], 0, r"^2452999\n$", None, None),
    (["jdn", "2003-12-12", "--cal", "J"], 0, r"^2452999\n$", None, None),
    (["jdn", "2003-12-12", "--cal=j"], 0, r"^2452999\n$", None, None),
    (["group", "1234", "--sep", "."], 0, r"^1\.234\n$", None, None),
    (["--", "--x"], 2, None, r"'--x': unknown command", None),
    (["tz", "--x"], 2, None, r"'--x': unknown option", None),
    (["--he"], 0, r"^Usage: calarith", None, None),
    (["--help", "--json"], 0, None, None,
     {"usage": "calarith COMMAND [ARGUMENT]... [OPTION]..."}),
    (["--version", "--json"], 0, None, None,
     {"name": "calarith",
      "library_version": os.environ.get("CALARITH_VERSION", "?")}),
    (["--js", "--vers"], 0, None, None, {"name": "calarith"}),
    (["date", "2452999", "--calendar", "auto"], 2, None,
     r"'date': --calendar auto has no meaning here", None),
    (["weekday", "1", "--calendar", "?", "--json"], 2, None, r"no meaning",
     {"exit": 2}),
    (["parse", "1/1/1", "--calendar", "A"], 0,
     r"calendar A  jdn -1390075  valid 1", None, None),
    (["parse", "2/29/1900", "--json"], 1, None, r"status -2",
     {"record": {"iso": None, "valid": 0}}),
    (["parse", "1/1/2003", "--json"], 0, None, None,
     {"record": {"iso": "2003-01-01", "valid": 1}}),
    # Messages quote an argument, escape its control bytes and shorten it.
    (["group", "12\x1b[31m3"], 2, None,
     r"^calarith: '12\\x1b\[31m3': not an integer\n", None),
    (["group", "7" * 63 + "x" * 137], 2, None,
     r"'7{63}x'\.\.\. \(200 bytes\): not an integer", None),
]
# Today, where no day number is given: the local date in the zone the tool
# runs in (EST5EDT, as run() sets it).
import datetime
import time
os.environ["TZ"] = "EST5EDT"
time.tzset()
now = time.localtime()
today = datetime.date(now.tm_year, now.tm_mon, now.tm_mday).toordinal() + 1721425
cases.append((["date", "--json"], 0, None, None, {"jdn": today}))
cases.append((["selvine", "--json"], 0, None, None, {"jdn": today}))

# JSON strings carry the text: valid UTF-8 as the same characters, each
# byte of no valid sequence as U+FFFD, with the bytes in hex beside it.
if native:
    for text, shown, raw in [
        (b"1\xc3\xa9", "1\u00e9", None),
        (b"\xf0\x9f\x98\x80", "\U0001F600", None),
        (b"\xc0\xaf", "\ufffd\ufffd", "c0af"),  # overlong '/'
        (b"1\xe2\x82", "1\ufffd\ufffd", "31e282"),  # cut short
        (b"\xed\xa0\x80", "\ufffd" * 3, "eda080"),  # a surrogate
        (b"\xf4\x90\x80\x80", "\ufffd" * 4, "f4908080"),  # past U+10FFFF
        (b"\xe0\x80\xaf", "\ufffd" * 3, "e080af"),  # overlong, three bytes
        (b"\xe0\x82\x80", "\ufffd" * 3, "e08280"),  # overlong U+0080
        (b"\xed\xbf\xbf", "\ufffd" * 3, "edbfbf"),  # U+DFFF, a surrogate
        (b"\x01\xff", "\u0001\ufffd", "01ff"),  # hex of two digits each
    ]:
        fields = {"argument": shown, "exit": 2}
        if raw:
            fields["argument_bytes"] = raw
        cases.append((["--json", "group", os.fsdecode(text)], 2, None,
                      r"not an integer", fields))

# JSON strings escape what they must: the quote, the backslash, every
# control byte and DEL, each read back as the same character.
escaped = [0x22, 0x5C, 0x7F] + list(range(1, 32))
if not native:
    escaped.remove(0x0A)  # Windows command lines end at a newline
for byte in escaped:
    cases.append((["--json", "group", "1" + chr(byte) + "2"], 2, None,
                  r"not an integer",
                  {"argument": "1" + chr(byte) + "2", "exit": 2}))


def run(args, stdout=subprocess.PIPE, stdin=None, cwd=None):
    env = dict(os.environ, TZ="EST5EDT")
    return subprocess.run(emulator + [program] + args, stdout=stdout,
                          stderr=subprocess.PIPE, env=env, cwd=cwd,
                          input=stdin,
                          stdin=None if stdin is not None else
                          subprocess.DEVNULL)


def text(data):
    return data.decode("utf-8", "replace").replace("\r\n", "\n")


def contains(got, want):
    """Whether the JSON value got holds every field of want."""
    if isinstance(want, dict):
        return isinstance(got, dict) and all(
            k in got and contains(got[k], v) for k, v in want.items())
    return got == want and type(got) is type(want)


def shown(args):
    return "calarith " + " ".join(repr(a) if " " in a or not a else a
                                  for a in args)


def stream_cases():
    """The streaming mode's runs: (args, file contents, exit status, stdout
    or None, stderr patterns, JSON objects or None)."""
    # A line each, in order, bad lines reported with their numbers and in
    # their place, the rest converted, exit 1; a last line without a
    # newline; a line past the limit and one with a NUL byte.
    stream = (b"2003-12-25\nbad\n" + b"1" * 5000 + b"\n2000-01-01\x00x\n"
              b"-4713-11-24\r\n2004-01-01")
    stream_json = [{"line": n} for n in range(1, 7)]
    stream_json[0]["jdn"] = 2452999
    for n in (1, 2, 3):
        stream_json[n]["exit"] = 1
    pairs = b"2004-01-01\t2003-01-01\n1999-12-31\t2000-01-01"
    runs = [
        (["jdn", "-f", "lines"], stream, 1, "2452999\n\n\n\n0\n2453006\n",
         [r"^calarith: lines:2: 'bad': not a date of the form",
          r"lines:3: a line longer than 4096 bytes",
          r"lines:4: a line with a NUL byte"], None),
        (["jdn", "--file=lines", "--json"], stream, 1, None,
         [r"lines:2: 'bad'"], stream_json),
        (["weekday", "-f", "lines"], stream, 1, None,
         [r"lines:1: '2003-12-25': not an integer"], None),
        (["elapsed", "-f", "lines"], pairs, 0, "365\n-1\n", [], None),
        # A line without its tab keeps its place as an empty line.
        (["elapsed", "-f", "lines"],
         b"2004-01-01\t2003-01-01\nnotab\n1999-12-31\t2000-01-01\n", 1,
         "365\n\n-1\n",
         [r"^calarith: lines:2: 'notab': not two arguments separated by "
          r"a tab"], None),
        (["parse", "-f", "lines"], stream, 1, None,
         [r"^calarith: lines:2: 'bad': not the form of a date"], None),
    ]
    if native:
        runs.append((["jdn", "-f", "-"], stream, 1,
                     "2452999\n\n\n\n0\n2453006\n", [r"^calarith: -:2: 'bad'"],
                     None))
    # One output line for each input line, whatever the command; JSON error
    # objects alike for every command; a byte-order mark before the first
    # line; the line limit counts the text, not a CR LF after it.
    long_date = b"0" * 4086 + b"2003-12-25"  # 4096 bytes: year 2003
    # The reader takes the file in blocks of 65,536 bytes: 5,956 lines of
    # 11 bytes, then one whose text crosses into the second block, or
    # whose CR ends the first block and its LF begins the second.
    block_lines = b"2003-12-25\n" * 5956
    across_text = block_lines + b"00000" + long_date[-16:] + b"\n2003-12-26\n"
    across_crlf = block_lines + b"000000000" + b"2004-01-01\r\n2003-12-26\n"
    runs += [
        (["date", "-f", "lines"], b"2452999\nbad\n0\n", 1,
         "2003-12-25\t2003-12-12\t10522-10-31\n\n"
         "-4713-11-24\t-4712-01-01\t3806-09-36\n", [], None),
        (["parse", "-f", "lines"], b"12/25/2003\nbad\n2/29/1900\n", 1,
         "year 2003  month 12  day 25  calendar G  jdn 2452999  valid 1\n\n\n",
         [], None),
        (["parse", "-f", "lines", "--json"], b"12/25/2003\nbad\n", 1, None, [],
         [{"line": 1, "status": 0}, {"line": 2, "status": -1, "exit": 1,
                                     "argument": "bad"}]),
        (["group", "-f", "lines", "--json"], b"1234\n12x\n", 1, None, [],
         [{"line": 1, "result": "1,234"}, {"line": 2, "exit": 1,
                                           "argument": "12x"}]),
        (["jdn", "-f", "lines"], b"\xef\xbb\xbf2003-12-25\n2003-12-26\n", 0,
         "2452999\n2453000\n", [], None),
        (["jdn", "-f", "lines"], long_date + b"\r\n" + long_date + b"\n", 0,
         "2452999\n2452999\n", [], None),
        (["jdn", "-f", "lines"], b"0" + long_date + b"\r\n", 1, "\n", [],
         None),
        # A last line past the limit, with no newline after it, is a line
        # all the same: reported, and its place kept.
        (["jdn", "-f", "lines"], b"2003-12-25\n" + b"1" * 5000, 1,
         "2452999\n\n", [r"lines:2: a line longer than 4096 bytes"], None),
        (["jdn", "-f", "lines"], across_text, 0,
         "2452999\n" * 5956 + "2452999\n2453000\n", [], None),
        (["jdn", "-f", "lines"], across_crlf, 0,
         "2452999\n" * 5956 + "2453006\n2453000\n", [], None),
    ]
    return runs


class Tool(unittest.TestCase):
    maxDiff = 2000

    def test_cases(self):
        for args, code, out, err, fields in cases:
            with self.subTest(shown(args)):
                p = run(args)
                stdout, stderr = text(p.stdout), text(p.stderr)
                context = f"\n  stdout: {stdout!r}\n  stderr: {stderr!r}"
                self.assertEqual(p.returncode, code, context)
                for name, got, want in (("stdout", stdout, out),
                                        ("stderr", stderr, err)):
                    if want is None:
                        if not (name == "stdout" and fields is not None):
                            self.assertEqual(got, "", f"{name}{context}")
                    else:
                        self.assertRegex(got, want, f"{name}{context}")
                options = args[:args.index("--") if "--" in args else None]
                if "--json" in options:
                    # DEL escaped, not merely readable: parsers take it
                    # raw (and refuse raw control bytes in strings).
                    self.assertNotIn(b"\x7f", p.stdout, context)
                    document = json.loads(p.stdout.decode("utf-8"))
                    if fields is not None:
                        self.assertTrue(contains(document, fields),
                                        f"JSON {document} lacks {fields}")

    @unittest.skipUnless(native, "a Unix device")
    def test_write_errors(self):
        # A write error is an error (GNU date says so too).  Output larger
        # than the buffer fails in the middle: the error flag tells, though
        # the last flush has nothing left to write.
        for args in (["date", "1"], ["group", "1" * 100000]):
            with self.subTest(shown(args[:1]) + " > /dev/full"):
                with open("/dev/full", "wb") as full:
                    p = run(args, stdout=full)
                self.assertEqual(p.returncode, 1, p.stderr[:200])
                self.assertIn(b"write error", p.stderr)

    def test_own_output_read_back(self):
        # The tool reads back its own output at both ends of the range and
        # between.
        for jdn in (-2147483648, -2147483647, -1, 0, 1721060, 2452999,
                    2147483646, 2147483647):
            for calendar in ("G", "J", "A"):
                with self.subTest(jdn=jdn, calendar=calendar):
                    date = text(run(["date", str(jdn), "--calendar",
                                     calendar]).stdout).strip()
                    back = text(run(["jdn", date, "--calendar",
                                     calendar]).stdout)
                    self.assertEqual(back.strip(), str(jdn), date)

    def test_streams(self):
        # The file is read from a folder of its own, by a relative name,
        # which the Windows programs under Wine read as well (their stdin
        # is closed there).
        with tempfile.TemporaryDirectory() as folder:
            for args, data, code, out, err, docs in stream_cases():
                with self.subTest(shown(args) + f" < {data[:40]!r}"):
                    with open(os.path.join(folder, "lines"), "wb") as f:
                        f.write(data)
                    p = run(args, stdin=data if "-" in args else None,
                            cwd=folder)
                    got, stderr = text(p.stdout), text(p.stderr)
                    self.assertEqual(p.returncode, code, stderr)
                    if out is not None:
                        self.assertEqual(got[-300:], out[-300:])
                        self.assertEqual(got, out)
                    for pattern in err:
                        self.assertRegex(stderr, re.compile(pattern, re.M))
                    if docs is not None:
                        # Every object names its line; every error object
                        # says the exit status the run ends with.
                        found = [json.loads(line) for line in got.splitlines()]
                        self.assertEqual(len(found), len(docs), got)
                        for d, want in zip(found, docs):
                            self.assertTrue(contains(d, want), f"{d}: {want}")

    @unittest.skipUnless(native, "a path of this system")
    def test_file_by_path(self):
        with tempfile.NamedTemporaryFile("wb", suffix=".txt") as f:
            f.write(b"2003-12-25\n2003-12-26\n")
            f.flush()
            p = run(["jdn", "-f", f.name])
            self.assertEqual((p.returncode, text(p.stdout)),
                             (0, "2452999\n2453000\n"))
        p = run(["jdn", "-f", "/nonexistent/dates"])
        self.assertEqual(p.returncode, 1)
        self.assertIn(b"No such file", p.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
