#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the host guide against the DLL's export list: every decorated name
it mentions is exported, and the VBA, C# and Delphi declarations each
declare all ten functions under their exported names with as many
parameters as the name's byte count says.

    check_host_guide.py GUIDE _name@N [_name@N ...]
"""
import re
import sys

guide_path, exports = sys.argv[1], set(sys.argv[2:])
guide = open(guide_path, encoding="utf-8").read()
failures = []

for name in set(re.findall(r"_[a-z_]+@\d+", guide)):
    if name not in exports:
        failures.append(f"{name} is not exported")

blocks = dict((lang, text) for lang, text in
              re.findall(r"```(\w+)\n(.*?)```", guide, re.S)
              if lang in ("vb", "csharp", "pascal"))


def params_vb(line):
    inner = re.search(r"\((.*)\) As", line).group(1).strip()
    return 0 if not inner else len(inner.split(","))


def params_csharp(line):
    inner = re.search(r"\w+\((.*)\);", line).group(1).strip()
    return 0 if not inner else len(inner.split(","))


def params_pascal(line):
    inner = re.search(r"^function \w+(?:\((.*?)\))?", line).group(1)
    if not inner:
        return 0
    return sum(len(group.split(":")[0].split(","))
               for group in inner.split(";"))


declarations = {
    "vb": (r'^Public Declare Function .*Alias "([^"]+)"', params_vb),
    "csharp": (None, params_csharp),
    "pascal": (r"^function .* name '([^']+)';", params_pascal),
}

for lang in ("vb", "csharp", "pascal"):
    text = blocks.get(lang)
    if text is None:
        failures.append(f"no {lang} block")
        continue
    found = {}
    lines = text.splitlines()
    for i, line in enumerate(lines):
        line = line.strip()
        if lang == "csharp":
            m = re.search(r'EntryPoint = "([^"]+)"', line)
            if m and i + 1 < len(lines):
                found[m.group(1)] = params_csharp(lines[i + 1].strip())
            continue
        m = re.search(declarations[lang][0], line)
        if m:
            found[m.group(1)] = declarations[lang][1](line)
    if set(found) != exports:
        failures.append(f"{lang}: declares {sorted(found)}, "
                        f"exports are {sorted(exports)}")
    for name, count in found.items():
        expected = int(name.rsplit("@", 1)[1]) // 4
        if count != expected:
            failures.append(f"{lang}: {name} takes {count} parameters, "
                            f"its name says {expected}")

for f in failures:
    print("FAILED:", f)
print(f"{len(exports)} exports checked in {len(blocks)} declaration blocks")
sys.exit(1 if failures else 0)
