#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every function of the one export list, src/windows/calarith.def (the ten
of the EXPORTS section and the whole-array lines of its closing comment),
is named by every place that must know it: the manuals and guides, and
each host's wrapper.  A place names a function by its plain name as a
whole word (in code, or in the wrapper's own list of what it offers), or
states that it does not offer it, in one sentence (no full stop between):

    NAME ... not offered: REASON

with a reason of a few words.  Each place that misses a function is
named, with the function; docs/developing.md lists the same places.

    check_exports.py TOP
"""
import os
import re
import sys
import unittest

top = sys.argv.pop(1)

# The places, by path from the top of the tree: where each function must
# be named or refused.
PLACES = [
    "README.md",                          # the table of functions
    "include/calarith.h",                 # the manual
    "docs/man/calarith.3.in",             # the library's manual page
    "docs/man/calarith.1.in",             # the tool's manual page
    "docs/hosts.md",                      # the host guide
    "docs/site/examples.md",              # the site's page of each function
    "tools/calarith.c",                   # the tool's command table
    "python/calarith/raw.py",             # Python, one to one
    "python/calarith/__init__.py",        # Python, the interface
    "dotnet/src/Calarith/native.tsv",     # .NET, the declarations
    "dotnet/src/Calarith/Raw.cs",         # .NET, one to one
    "js/src/api.js",                      # JavaScript
    "sql/sqlite/calarith_sqlite.c",       # SQLite's registration table
    "sql/postgresql/calarith--VERSION.sql",  # PostgreSQL, the current script
    "calc/README.md",                     # the Calc add-in's functions
    "tests/hosts/cases.tsv",              # the cases every host runs
    "tests/windows/stdcall_host.c",       # the DLL's calling convention
    "tests/consumer/hidden_host.c",       # the static library's hiding
]


def exported():
    """The export list's functions, by their plain names."""
    text = open(os.path.join(top, "src", "windows", "calarith.def")).read()
    ten = re.findall(r"^ +([a-z_]+)@[0-9]+ == _", text, re.M)
    arrays = re.findall(r"^;   array CALARITH_[0-9.]+ ([a-z_]+)$", text, re.M)
    return ten + arrays


def place_text(place):
    path = os.path.join(top, place)
    if place == "sql/postgresql/calarith--VERSION.sql":
        # The extension's script of its current version.
        control = open(os.path.join(top, "sql", "postgresql",
                                    "calarith.control")).read()
        version = re.search(r"^default_version = '(.*)'$", control, re.M)[1]
        path = os.path.join(top, "sql", "postgresql",
                            f"calarith--{version}.sql")
    return open(path, encoding="utf-8").read()


def refused(text, name):
    """Whether text says, in one sentence (comment lines may wrap it),
    that it does not offer name, with a reason."""
    pattern = (r"\b" + re.escape(name) +
               r"\b[^.;]*?\bnot offered: *\S+(\s+\S+){2,}")
    return re.search(pattern, text) is not None


def named(text, name):
    """Whether text names name: plain, or decorated as _name@N."""
    return re.search(r"(?<![A-Za-z0-9_])_?" + re.escape(name) +
                     r"(?![A-Za-z0-9_])", text) is not None


class Exports(unittest.TestCase):
    def test_every_place_knows_every_function(self):
        functions = exported()
        self.assertGreaterEqual(len(functions), 10)
        for place in PLACES:
            text = place_text(place)
            for name in functions:
                with self.subTest(place=place, function=name):
                    self.assertTrue(
                        named(text, name) or refused(text, name),
                        f"{place} neither names {name} nor says it is not "
                        f"offered there (with the reason)")


class Developing(unittest.TestCase):
    def test_the_guide_names_every_place(self):
        guide = open(os.path.join(top, "docs", "developing.md"),
                     encoding="utf-8").read()
        for place in PLACES:
            with self.subTest(place=place):
                self.assertIn(f"`{place}`", guide)


def arities():
    """The ten functions' argument counts, from their decorated names."""
    text = open(os.path.join(top, "src", "windows", "calarith.def")).read()
    return {name: int(n) // 4 for name, n in
            re.findall(r"^ +([a-z_]+)@([0-9]+) == _", text, re.M)}


def calls(code, names):
    """(name, argument count) of each call of a library function in code:
    NAME(...) with its parentheses balanced, or Basic's statement form
    NAME a, b at the start of a line."""
    found = []
    for m in re.finditer(r"\b(" + "|".join(names) + r")\b", code):
        rest = code[m.end():]
        if rest.startswith("("):
            depth, args, i = 0, 1, 0
            for i, c in enumerate(rest):
                depth += c == "("
                depth -= c == ")"
                if c == "," and depth == 1:
                    args += 1
                if depth == 0:
                    break
            empty = rest[1:i].strip() == ""
            found.append((m.group(1), 0 if empty else args))
        elif re.search(r"(^|\n)[ \t]*$", code[:m.start()]):
            # A statement of its own: Basic's call without parentheses.
            line = rest.split("\n", 1)[0].split("'", 1)[0].strip()
            found.append((m.group(1), len(line.split(",")) if line else 0))
        else:
            # A name alone in an expression: Pascal's call of no arguments.
            found.append((m.group(1), 0))
    return found


class SiteExamples(unittest.TestCase):
    def test_vba_and_pascal_call_the_functions_as_declared(self):
        # As the host guide's declarations are checked: each call names a
        # function of the export list with its number of arguments.
        counts = arities()
        text = open(os.path.join(top, "docs", "site", "examples.md"),
                    encoding="utf-8").read()
        seen = 0
        for language in ("vb", "pascal"):
            for block in re.findall(r"```" + language + r"\n(.*?)```", text, re.S):
                for name, n in calls(block, counts):
                    seen += 1
                    with self.subTest(language=language, call=name):
                        self.assertEqual(n, counts[name])
        self.assertGreaterEqual(seen, 20)


class SitePages(unittest.TestCase):
    def test_every_readme_has_a_page(self):
        # A README without a page would leave every link to it as plain
        # text on the site.
        site = open(os.path.join(top, "docs", "site", "build.py")).read()
        pages = set(re.findall(r'^    \("([^"]+\.md)", "', site, re.M))
        readmes = {os.path.relpath(os.path.join(d, "README.md"), top)
                   for d, _, files in os.walk(top)
                   if "README.md" in files and not any(
                       part in ("build", "dist", "node_modules", ".git")
                       or part.startswith(".")
                       for part in os.path.relpath(d, top).split(os.sep)
                       if part != ".")}
        self.assertTrue(pages)
        for readme in sorted(readmes):
            with self.subTest(readme=readme):
                self.assertIn(readme, pages)


if __name__ == "__main__":
    unittest.main()
