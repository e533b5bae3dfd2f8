# SPDX-License-Identifier: MIT
"""The Calc add-in in a private LibreOffice, headless: the extension as
unopkg installs it, its sample sheet recomputed from nothing, the host case
table computed in a sheet and through the add-in's service (as a Basic
macro calls it), the README's macro and the site's examples run, and the
Function Wizard's names.

Run by run-tests.sh (as a user other than root), with CALC_OXT (the
extension), CALC_TOOL (the calarith tool, the second opinion), CALC_CASES
(tests/hosts/cases.tsv), CALC_SCRATCH (a folder of this user's) and
URE_MORE_TYPES (the office's types and the extension's).
"""
import json
import os
import re
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.dirname(here))
import functions  # noqa: E402
from office import Office  # noqa: E402

OXT, TOOL, CASES, SCRATCH = (os.environ[k] for k in (
    "CALC_OXT", "CALC_TOOL", "CALC_CASES", "CALC_SCRATCH"))
SAMPLE = os.path.join(os.path.dirname(here), "sample.fods")
ERR_502, VALUE = "Err:502", "#VALUE!"
TZ = "EST5EDT"
office = None


def setUpModule():
    global office
    office = Office(os.path.join(SCRATCH, "main"), OXT)
    office.env["TZ"] = TZ
    office.start()


def tearDownModule():
    office.stop()


def result(cell):
    """A formula cell as the sheet shows it: its error's text, its string
    or its number."""
    if cell.getError():
        return cell.getString()
    if cell.FormulaResultType2 == 2:  # com.sun.star.sheet.FormulaResult.STRING
        return cell.getString()
    return cell.getValue()


# ---- The tool's answers ------------------------------------------------

def run_tool(*args, tz=TZ):
    env = dict(os.environ, TZ=tz)
    out = subprocess.run([TOOL, "--json", *args], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, env=env)
    return json.loads(out.stdout)


def iso(y, m, d):
    return f"{'-' if y < 0 else ''}{abs(y):04d}-{m:02d}-{d:02d}"


NAMES = {"G": "gregorian", "J": "julian", "A": "selvine"}


class Refused(Exception):
    """An argument Calc itself refuses (Err:502) before any call."""


def as_long(value):
    """An argument cell as Calc converts it for an integer argument."""
    if value is None:
        return 0
    number = float(value)
    if not -2**31 <= int(number) <= 2**31 - 1:
        raise Refused
    return int(number)


def tool_jdn(y, m, d, calendar="G"):
    out = run_tool("jdn", "--calendar", calendar, "--", iso(y, m, d))
    return out.get("jdn", "error")


def tool_answer(function, args):
    """The tool's answer for a sample row: a number, a text, or "error"."""
    name = function.split(".", 1)[1]
    try:
        if name in ("TOJDN", "ISVALID"):
            y, m, d = map(as_long, args[:3])
            got = tool_jdn(y, m, d, *args[3:])
            if name == "ISVALID":
                return 0.0 if got == "error" else 1.0
            return got
        if name in ("YEAR", "MONTH", "DAY", "ISODATE"):
            calendar = args[1] if len(args) > 1 else "G"
            out = run_tool("date", "--calendar", calendar, "--",
                           str(as_long(args[0])))
            if "error" in out:
                return "error"
            record = out[NAMES[calendar[0].upper()]]
            return record["iso"] if name == "ISODATE" else record[name.lower()]
        if name == "WEEKDAY":
            return run_tool("weekday", "--", str(as_long(args[0])))["weekday"]
        if name == "SELVINEWEEKDAY":
            return run_tool("selvine", "--",
                            str(as_long(args[0])))["selvine_weekday"]
        if name == "DAYSBETWEEN":
            c1 = args[6] if len(args) > 6 else "G"
            c2 = args[7] if len(args) > 7 else c1
            a = tool_jdn(*map(as_long, args[0:3]), c1)
            b = tool_jdn(*map(as_long, args[3:6]), c2)
            return "error" if "error" in (a, b) else a - b
        if name in ("PARSE", "PARSECALENDAR"):
            order = args[1] if len(args) > 1 else "mdy"
            calendar = args[2] if len(args) > 2 else "G"
            out = run_tool("parse", "--order", order, "--calendar", calendar,
                           "--", args[0])
            if out.get("status") != 0:
                return "error"
            record = out["record"]
            return record["jdn"] if name == "PARSE" else record["calendar"]
        if name == "GROUP":
            digits = args[0]
            if isinstance(digits, float):
                digits = str(int(digits))
            separator = args[1] if len(args) > 1 else ","
            out = run_tool("group", "--separator", separator, "--", digits)
            return out.get("result", "error")
        if name == "TIMEZONE":
            return run_tool("tz")["seconds_west"]
    except Refused:
        return "error"
    raise AssertionError(f"no tool answer for {function}")


# ---- The sample sheet --------------------------------------------------

NS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
      "calcext": "urn:org:documentfoundation:names:experimental:calc:"
                 "xmlns:calcext:1.0"}
SAVED = ["value-type", "value", "string-value", "boolean-value"]


def q(prefix, name):
    return f"{{{NS[prefix]}}}{name}"


def formula_cells(root):
    """The formula cells of the sheet, with their saved results."""
    return [c for c in root.iter(q("table", "table-cell"))
            if c.get(q("table", "formula"))]


def saved_result(cell):
    text = "".join(cell.find(q("text", "p")).itertext())
    if cell.get(q("calcext", "value-type")) == "error":
        return text
    if cell.get(q("office", "value-type")) == "float":
        return float(cell.get(q("office", "value")))
    return text


def stripped_sample(path):
    """The sample with every saved result removed, the rest byte for byte
    (a formula's prefix of: needs its namespace declaration): the office
    has only the formulas to go by."""
    saved = re.compile(r'\s(?:office:(?:%s)|calcext:value-type)="[^"]*"' %
                       "|".join(SAVED))

    def strip(match):
        start = saved.sub("", match[1])
        return start + ">" + re.sub(r"<text:p>.*?</text:p>", "", match[2],
                                    flags=re.S)
    text = open(SAMPLE, encoding="utf-8").read()
    text = re.sub(r'(<table:table-cell table:formula="[^"]*"[^>]*)>(.*?)'
                  r"(?=</table:table-cell>)", strip, text, flags=re.S)
    open(path, "w", encoding="utf-8").write(text)


class SampleSheet(unittest.TestCase):
    def test_recomputed_cells_equal_the_saved_and_the_tools(self):
        saved = [saved_result(c) for c in formula_cells(ET.parse(SAMPLE).getroot())]
        path = os.path.join(SCRATCH, "stripped.fods")
        stripped_sample(path)
        self.assertEqual(formula_cells(ET.parse(path).getroot())[0].find(
            q("text", "p")), None)
        doc = office.load(path)
        try:
            doc.calculateAll()
            sheet = doc.Sheets.getByIndex(0)
            rows = 0
            while sheet.getCellByPosition(0, rows + 1).getString():
                rows += 1
            self.assertEqual(rows, len(saved))
            named = set()
            for r in range(1, rows + 1):
                function = sheet.getCellByPosition(0, r).getString()
                count = int(sheet.getCellByPosition(1, r).getValue())
                args = []
                for c in range(2, 2 + count):
                    cell = sheet.getCellByPosition(c, r)
                    kind = cell.getType().value
                    args.append(None if kind == "EMPTY" else
                                cell.getString() if kind == "TEXT" else
                                cell.getValue())
                cell = sheet.getCellByPosition(10, r)
                got = result(cell)
                with self.subTest(row=r + 1, function=function, args=args):
                    # No cell is in error: an error row shows its number.
                    self.assertEqual(cell.getError(), 0)
                    self.assertEqual(got, saved[r - 1])
                    tool = tool_answer(function, args)
                    if tool == "error":
                        self.assertIn(got, (502.0, 519.0))
                        self.assertIn("ERRORTYPE", cell.getFormula().upper())
                    else:
                        self.assertEqual(got, tool)
                named.add(function)
        finally:
            doc.close(True)
        # Every function is in the sample, and in no cell is an error that
        # the row does not announce.
        self.assertEqual(named, {f[1] for f in functions.FUNCTIONS})


# ---- The case table ----------------------------------------------------

CLASSES = [line.rstrip("\n").split("\t")[1:] for line in
           open(CASES, encoding="utf-8") if line.startswith("#:\t")]
PARSE_TEXT_ERRORS = {"!not_a_date", "!too_large", "!bad_letter",
                     "!no_such_date"}


def split_iso(text):
    sign = -1 if text.startswith("-") else 1
    y, m, d = text.lstrip("-").split("-")
    return sign * int(y), int(m), int(d)


def quoted(text):
    return '"' + text.replace('"', '""') + '"'


def case_rows():
    for number, line in enumerate(open(CASES, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        function, calendar, expected, *args = line.split("\t")
        # A sheet has no null value (an empty cell is 0), nor a date value.
        if "NULL" in [calendar, *args] or function.startswith("date_") or \
                function == "timezone_offset":
            continue
        yield number, function, calendar, expected, args


def sheet_formulas(function, calendar, args):
    """The formulas that answer a row, the answer being the first one's;
    parse's answer is built from three."""
    cal = quoted(calendar)
    if function in ("to_jdn", "is_valid"):
        name = "TOJDN" if function == "to_jdn" else "ISVALID"
        return [f"=CALARITH.{name}({';'.join(args)};{cal})"]
    if function == "from_jdn":
        return [f"=CALARITH.ISODATE({args[0]};{cal})"] + [
            f"=CALARITH.{f}({args[0]};{cal})" for f in ("YEAR", "MONTH", "DAY")]
    if function == "weekday":
        return [f"=CALARITH.WEEKDAY({args[0]})"]
    if function == "selvine_weekday":
        return [f"=CALARITH.SELVINEWEEKDAY({args[0]})"]
    if function == "days_between":
        a, b = split_iso(args[0]), split_iso(args[2])
        numbers = ";".join(map(str, a + b))
        return [f"=CALARITH.DAYSBETWEEN({numbers};{quoted(args[1])};"
                f"{quoted(args[3])})"]
    if function == "parse":
        call = f"{quoted(args[1])};{quoted(args[0])};{cal}"
        return [f"=CALARITH.PARSE({call})",
                f"=CALARITH.PARSECALENDAR({call})"]
    if function == "group":
        return [f"=CALARITH.GROUP({quoted(args[0])};{quoted(args[1])})"]
    raise AssertionError(f"no formula for {function}")


def expected_error(function, expected):
    """The error value a sheet shows for an error class of the table."""
    if function == "parse" and expected in PARSE_TEXT_ERRORS:
        return VALUE
    return ERR_502


def error_class(message):
    for failure, words in CLASSES:
        if words in message:
            return failure
    return "error: " + message


class CaseTable(unittest.TestCase):
    def test_every_row_in_a_sheet(self):
        rows = list(case_rows())
        doc = office.new_sheet()
        try:
            sheet = doc.Sheets.getByIndex(0)
            for r, (_, function, calendar, _, args) in enumerate(rows):
                for c, formula in enumerate(sheet_formulas(function, calendar,
                                                           args)):
                    sheet.getCellByPosition(c, r).setFormula(formula)
            doc.calculateAll()
            for r, (number, function, calendar, expected, args) in \
                    enumerate(rows):
                cells = [result(sheet.getCellByPosition(c, r))
                         for c in range(4)]
                with self.subTest(line=number, row=(function, calendar,
                                                    expected, *args)):
                    if expected.startswith("!"):
                        self.assertEqual(cells[0],
                                         expected_error(function, expected))
                        continue
                    if function == "from_jdn":
                        self.assertEqual(tuple(cells[1:4]),
                                         split_iso(expected))
                        got = cells[0]
                    elif function == "parse":
                        got = (run_iso(cells[0], cells[1]) + " " + cells[1])
                    elif function == "is_valid":
                        got = {1.0: "true", 0.0: "false"}[cells[0]]
                    elif isinstance(cells[0], float):
                        got = str(int(cells[0]))
                    else:
                        got = cells[0]
                    self.assertEqual(got, expected)
        finally:
            doc.close(True)
        self.assertGreater(len(rows), 100)

    def test_every_row_through_the_service(self):
        calc = office.create(functions.SERVICE)
        for number, function, calendar, expected, args in case_rows():
            with self.subTest(line=number):
                try:
                    got = service_answer(calc, function, calendar, args)
                except Exception as e:  # a UNO exception: its message
                    got = error_class(getattr(e, "Message", str(e)))
                self.assertEqual(got, expected)

    def test_timezone_rows_each_in_an_office_of_their_own(self):
        for number, line in enumerate(open(CASES, encoding="utf-8"), 1):
            if not line.startswith("timezone_offset\t"):
                continue
            _, _, expected, tz = line.rstrip("\n").split("\t")
            other = Office(os.path.join(SCRATCH, f"tz{number}"), OXT)
            other.env["TZ"] = tz
            other.start()
            try:
                with self.subTest(line=number, tz=tz):
                    self.assertEqual(other.one_cell("=CALARITH.TIMEZONE()")[0],
                                     expected)
            finally:
                other.stop()


def run_iso(jdn, letter):
    """The ISO form of a parsed day number in its letter, from the
    add-in itself."""
    return office.create(functions.SERVICE).calarithIsoDate(int(jdn), letter)


def service_answer(calc, function, calendar, args):
    if function in ("to_jdn", "is_valid"):
        y, m, d = map(int, args)
        if function == "to_jdn":
            return str(calc.calarithToJdn(y, m, d, calendar))
        return "true" if calc.calarithIsValid(y, m, d, calendar) else "false"
    if function == "from_jdn":
        return calc.calarithIsoDate(int(args[0]), calendar)
    if function == "weekday":
        return str(calc.calarithWeekday(int(args[0])))
    if function == "selvine_weekday":
        return str(calc.calarithSelvineWeekday(int(args[0])))
    if function == "days_between":
        days = calc.calarithDaysBetween(*split_iso(args[0]),
                                        *split_iso(args[2]), args[1], args[3])
        return str(int(days))
    if function == "parse":
        jdn = calc.calarithParse(args[1], args[0], calendar)
        letter = calc.calarithParseCalendar(args[1], args[0], calendar)
        return calc.calarithIsoDate(jdn, letter) + " " + letter
    if function == "group":
        return calc.calarithGroup(args[0], args[1])
    raise AssertionError(f"no call for {function}")


class Edges(unittest.TestCase):
    """What only the add-in's own layer decides, through the service."""

    def refusal(self, call, *args):
        try:
            call(*args)
        except Exception as e:  # the UNO exception, with its message
            return getattr(e, "Message", str(e))
        self.fail(f"{args!r} was not refused")

    def test_texts_count_every_byte_and_quote_a_few(self):
        calc = office.create(functions.SERVICE)
        # A NUL is one more byte of the spelling, not its end (and shown
        # as any control byte is, as '?').
        self.assertIn("unknown calendar 'g?x'",
                      self.refusal(calc.calarithToJdn, 2003, 12, 25, "g\0x"))
        self.assertIn("unknown order", self.refusal(
            calc.calarithParse, "12/25/2003", "md\0y", None))
        # A long spelling is quoted by its first 40 bytes.
        message = self.refusal(calc.calarithIsoDate, 0, "x" * 500)
        self.assertIn("'" + "x" * 40 + "'", message)
        self.assertLess(len(message), 160)
        self.assertEqual(calc.calarithGroup("-" + "9" * 700, "."),
                         "-" + ".".join(["9"] + ["999"] * 233))
        self.assertIn("too many digits", self.refusal(
            calc.calarithGroup, "9" * 1000, None))
        self.assertIn("one byte", self.refusal(calc.calarithGroup, "1", ",,"))
        self.assertIn("not an integer", self.refusal(
            calc.calarithGroup, 1234.5, None))
        self.assertEqual(calc.calarithGroup(-1234567.0, None), "-1,234,567")


# ---- What a user sees and writes ---------------------------------------

class FunctionWizard(unittest.TestCase):
    def test_names_categories_and_arguments_as_the_table_gives_them(self):
        descriptions = office.create("com.sun.star.sheet.FunctionDescriptions")
        shown = {}
        for i in range(descriptions.getCount()):
            entry = {p.Name: p.Value for p in descriptions.getByIndex(i)}
            shown[entry["Name"]] = entry
        # Calc's numbers of its categories (com.sun.star.sheet.FunctionCategory)
        categories = {"Date&Time": 2, "Text": 10}
        for _, name, category, _, description, args in functions.FUNCTIONS:
            with self.subTest(function=name):
                entry = shown[name]
                self.assertEqual(entry["Description"], description)
                self.assertEqual(entry["Category"], categories[category])
                shown_args = entry["Arguments"] or ()
                self.assertEqual([a.Name for a in shown_args],
                                 [a[0] for a in args])
                self.assertEqual([a.IsOptional for a in shown_args],
                                 [a[1] == "any" for a in args])


class SiteExamples(unittest.TestCase):
    def test_every_calc_block_shows_what_its_cell_shows(self):
        examples = open(os.path.join(here, "..", "..", "docs", "site",
                                     "examples.md"), encoding="utf-8").read()
        lines = [line for block in re.findall(r"```calc\n(.*?)```", examples,
                                               re.S)
                 for line in block.splitlines()]
        doc = office.new_sheet()
        try:
            sheet = doc.Sheets.getByIndex(0)
            for r, line in enumerate(lines):
                sheet.getCellByPosition(0, r).setFormula(line.split(" → ")[0])
            doc.calculateAll()
            for r, line in enumerate(lines):
                # What follows the shown value in brackets is a note.
                shown = re.sub(r" \(.*\)$", "", line.split(" → ")[1])
                with self.subTest(line=line):
                    self.assertEqual(sheet.getCellByPosition(0, r).getString(),
                                     shown)
        finally:
            doc.close(True)
        self.assertGreaterEqual(len(lines), 10)


class BasicMacro(unittest.TestCase):
    def test_the_readmes_macro_calls_the_service(self):
        readme = open(os.path.join(os.path.dirname(here), "README.md"),
                      encoding="utf-8").read()
        source = re.search(r"```basic\n(.*?)```", readme, re.S)[1]
        doc = office.new_sheet()
        try:
            library = doc.BasicLibraries.createLibrary("CalarithReadme")
            library.insertByName("Module1", source)
            provider = doc.getScriptProvider()
            name = re.search(r"^Function (\w+)", source, re.M)[1]
            script = provider.getScript(
                f"vnd.sun.star.script:CalarithReadme.Module1.{name}"
                "?language=Basic&location=document")
            got = script.invoke((2452999,), (), ())[0]
            self.assertEqual(got, "2003-12-12 (Julian), weekday 4")
        finally:
            doc.close(True)


if __name__ == "__main__":
    unittest.main()
