#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the cases through the sqlite3 shell with the extension loaded and
compares the output, errors included, with the expected file.

    run_shell.py SQLITE3 EXTENSION CASES EXPECTED
"""
import subprocess
import sys

sqlite3, extension, cases, expected = sys.argv[1:]
script = f".load {extension}\n" + open(cases).read()
p = subprocess.run([sqlite3, "-batch", ":memory:"], input=script, text=True,
                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
got = p.stdout
want = open(expected).read()
if got != want:
    import difflib
    sys.stdout.writelines(difflib.unified_diff(
        want.splitlines(True), got.splitlines(True), "expected", "got"))
    sys.exit(1)
print(f"{want.count(chr(10))} lines as expected")
