#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The site's SQL examples (docs/site/examples.md) on a server with the
extension: each statement runs, and where its comment (after it, or on
the next line) gives a value, the rows are that value (psql's unaligned
output with " | " between columns; NULL is NULL).  A comment in words,
such as "the server's zone", only needs the statement to succeed.

    check-examples.py EXAMPLES PSQL...
"""
import re
import subprocess
import sys
import unittest

examples, psql = sys.argv[1], sys.argv[2:]
del sys.argv[1:]


def statements():
    """(statement, expected value or None) of every sql block."""
    found = []
    for block in re.findall(r"```sql\n(.*?)```", open(examples).read(), re.S):
        lines = block.strip("\n").split("\n")
        for i, line in enumerate(lines):
            if line.startswith("--"):
                continue
            sql, _, comment = line.partition("--")
            if not comment and i + 1 < len(lines) and lines[i + 1].startswith("--"):
                comment = lines[i + 1][2:]
            comment = comment.strip()
            value = None if not comment or comment.startswith("the ") else comment
            found.append((sql.strip(), value))
    return found


class Examples(unittest.TestCase):
    def test_every_statement(self):
        found = statements()
        self.assertGreaterEqual(len(found), 10)
        for sql, value in found:
            with self.subTest(sql):
                p = subprocess.run(psql + ["-A", "-t", "-F", " | ", "-P", "null=NULL",
                                           "-c", sql], capture_output=True, text=True)
                self.assertEqual(p.returncode, 0, p.stderr)
                if value is not None:
                    self.assertEqual(p.stdout.strip(), value)


if __name__ == "__main__":
    unittest.main()
