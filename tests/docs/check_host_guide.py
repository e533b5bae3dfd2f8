#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the host guide and the README against the export list: every
decorated name they mention is exported; every VBA, C# and Pascal
declaration set declares all ten functions, under their decorated names
(32-bit Windows) or their plain names (64-bit Windows, Linux), with as many
parameters as the decorated name's byte count says; and the README's table
gives each export with that many arguments.  A failing check is named by
its language, set or export.

    check_host_guide.py GUIDE README _name@N [_name@N ...]
"""
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))
from host_blocks import blocks as blocks_of  # noqa: E402

guide_path, readme_path, exports = sys.argv[1], sys.argv[2], set(sys.argv[3:])
guide = open(guide_path, encoding="utf-8").read()
readme = open(readme_path, encoding="utf-8").read()
arity = {name: int(name.rsplit("@", 1)[1]) // 4 for name in exports}
plain = {name[1:].rsplit("@", 1)[0]: count for name, count in arity.items()}
blocks = blocks_of(guide_path)


def count_args(inner, separator=","):
    inner = inner.strip()
    return 0 if not inner else len(inner.split(separator))


def expected_counts(found):
    """The parameter counts that a declaration set ({exported name:
    parameter count}) must give: the decorated names' or the plain ones';
    None for a set of neither."""
    names = set(found)
    return arity if names == exports else plain if names == set(plain) \
        else None


def vb_sets(text):
    """Runs of Declare lines between #If/#Else/#End If lines."""
    sets, current = [], {}
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("#"):
            if current:
                sets.append(current)
            current = {}
            continue
        m = re.match(r'Public Declare (?:PtrSafe )?Function (\w+) Lib "[^"]+"'
                     r'(?: Alias "([^"]+)")? \((.*)\) As', line)
        if m:
            current[m.group(2) or m.group(1)] = count_args(m.group(3))
    if current:
        sets.append(current)
    return sets


def csharp_sets(text):
    """The DllImport entry points of each static class."""
    sets, current = [], None
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if re.match(r"\s*static class \w+", line):
            current = {}
            sets.append(current)
        m = re.search(r'EntryPoint = "([^"]+)"', line)
        if m and current is not None:
            params = re.search(r"\w+\((.*)\);", lines[i + 1]).group(1)
            current[m.group(1)] = count_args(params)
    return sets


def pascal_sets(text):
    """Each function with the names its directives give, one set per
    naming."""
    decorated, plain_names = {}, {}
    lines = text.splitlines()
    for i, line in enumerate(lines):
        m = re.match(r"function \w+(?:\((.*?)\))?:", line)
        if not m:
            continue
        params = m.group(1) or ""
        count = sum(count_args(group.split(":")[0])
                    for group in params.split(";")) if params else 0
        for follow in lines[i + 1:i + 3]:
            for name in re.findall(r"name '([^']+)'", follow):
                (decorated if "@" in name else plain_names)[name] = count
    return [decorated, plain_names]


class HostGuide(unittest.TestCase):
    def test_names_are_exported(self):
        for where, text in (("the guide", guide), ("the README", readme)):
            for name in sorted(set(re.findall(r"_[a-z_]+@\d+", text))):
                with self.subTest(where=where, name=name):
                    self.assertIn(name, exports)

    def test_declaration_sets(self):
        for lang, sets_of, want in (("vb", vb_sets, 3),
                                    ("csharp", csharp_sets, 3),
                                    ("pascal", pascal_sets, 2)):
            with self.subTest(lang):
                self.assertIn(lang, blocks)
                sets = [s for s in sets_of(blocks[lang][0]) if s]
                self.assertEqual(len(sets), want, "declaration sets")
            for number, found in enumerate(sets, 1):
                with self.subTest(lang=lang, set=number):
                    expected = expected_counts(found)
                    self.assertIsNotNone(
                        expected, f"{sorted(found)}: not the ten decorated "
                        "or the ten plain names")
                    self.assertEqual(found, {n: expected[n] for n in found})

    def test_readme_table(self):
        table = re.findall(r"^\| `(_[a-z_]+@\d+)` \| `\w+\((.*?)\)` \|",
                           readme, re.M)
        self.assertEqual({name for name, _ in table}, exports)
        for name, args in table:
            with self.subTest(name):
                self.assertEqual(count_args(args), arity.get(name))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
