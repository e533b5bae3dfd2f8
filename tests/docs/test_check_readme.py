#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""check_readme.py, the runner of the READMEs' samples, on small READMEs
made here: a console sample whose output matches passes, one whose output
differs fails; an SQL block must print its text block and succeed, so one
that prints it but exits non-zero fails too.

    test_check_readme.py CHECK_README
"""
import os
import subprocess
import sys
import tempfile
import unittest

check = sys.argv.pop(1)
FENCE = "`" * 3


def readme(*blocks):
    return "# A README\n\n" + "\n".join(
        f"{FENCE}{language}\n{body}{FENCE}\n" for language, body in blocks)


class CheckReadme(unittest.TestCase):
    def run_check(self, text, *options):
        with tempfile.TemporaryDirectory() as work:
            tree = os.path.join(work, "tree")
            os.makedirs(os.path.join(tree, "lib"))
            os.makedirs(os.path.join(tree, "bin"))
            open(os.path.join(tree, "lib", "libcalarith.so"), "w").close()
            path = os.path.join(work, "README.md")
            with open(path, "w") as f:
                f.write(text)
            return subprocess.run(
                [sys.executable, check, path, "--tree", tree, *options],
                capture_output=True, text=True).returncode

    def test_console_output_is_compared(self):
        self.assertEqual(0, self.run_check(readme(("console", "$ echo hi\nhi\n"))))
        self.assertNotEqual(0, self.run_check(readme(("console", "$ echo hi\nho\n"))))
        self.assertNotEqual(0, self.run_check(readme(("console", "$ echo hi\n"))))

    def test_sql_output_and_status(self):
        shown = readme(("sql", "SELECT 1;\n"), ("text", "SELECT 1;\n"))
        self.assertEqual(0, self.run_check(shown, "--sql", "cat"))
        self.assertNotEqual(0, self.run_check(shown, "--sql", "cat; exit 3"))
        self.assertNotEqual(0, self.run_check(shown, "--sql", "echo other"))
        self.assertNotEqual(0, self.run_check(readme(("sql", "SELECT 1;\n")),
                                              "--sql", "cat"))


if __name__ == "__main__":
    unittest.main()
