#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the host guide and the README against the export list: every
decorated name they mention is exported; every VBA, C# and Pascal
declaration set declares all ten functions, under their decorated names
(32-bit Windows) or their plain names (64-bit Windows, Linux), with as many
parameters as the decorated name's byte count says; and the README's table
gives each export with that many arguments.

    check_host_guide.py GUIDE README _name@N [_name@N ...]
"""
import re
import sys

from host_blocks import blocks as blocks_of

guide_path, readme_path, exports = sys.argv[1], sys.argv[2], set(sys.argv[3:])
guide = open(guide_path, encoding="utf-8").read()
readme = open(readme_path, encoding="utf-8").read()
arity = {name: int(name.rsplit("@", 1)[1]) // 4 for name in exports}
plain = {name[1:].rsplit("@", 1)[0]: count for name, count in arity.items()}
failures = []

for where, text in (("the guide", guide), ("the README", readme)):
    for name in set(re.findall(r"_[a-z_]+@\d+", text)):
        if name not in exports:
            failures.append(f"{where} names {name}, which is not exported")

blocks = blocks_of(guide_path)


def count_args(inner, separator=","):
    inner = inner.strip()
    return 0 if not inner else len(inner.split(separator))


def check_set(lang, found):
    """found: {exported name: parameter count} of one declaration set."""
    names = set(found)
    if names == exports:
        expected = arity
    elif names == set(plain):
        expected = plain
    else:
        failures.append(f"{lang}: a set declares {sorted(names)}, not the ten "
                        "decorated or the ten plain names")
        return
    for name, count in found.items():
        if count != expected[name]:
            failures.append(f"{lang}: {name} takes {count} parameters, "
                            f"expected {expected[name]}")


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


for lang, sets_of, want in (("vb", vb_sets, 3), ("csharp", csharp_sets, 3),
                            ("pascal", pascal_sets, 2)):
    if lang not in blocks:
        failures.append(f"no {lang} block")
        continue
    sets = [s for s in sets_of(blocks[lang][0]) if s]
    if len(sets) != want:
        failures.append(f"{lang}: {len(sets)} declaration sets, expected {want}")
    for found in sets:
        check_set(lang, found)

table = re.findall(r"^\| `(_[a-z_]+@\d+)` \| `\w+\((.*?)\)` \|", readme, re.M)
if {name for name, _ in table} != exports:
    failures.append(f"the README's table lists {sorted(n for n, _ in table)}")
for name, args in table:
    if count_args(args) != arity.get(name):
        failures.append(f"the README gives {name} {count_args(args)} arguments")

for f in failures:
    print("FAILED:", f)
print(f"{len(exports)} exports checked in the guide's VBA, C# and Pascal "
      f"declarations and the README's table: {len(failures)} problems")
sys.exit(1 if failures else 0)
