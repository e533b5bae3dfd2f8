#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""python/setup.py below its Python floor: it stops at once with a message
that names the floor and the Python it runs on (a build front end of an
older Python, such as Debian 11's 3.9, runs it despite pyproject.toml).

    test_python_floor.py SETUP_PY
"""
import subprocess
import sys
import unittest

setup_py = sys.argv.pop(1)


class PythonFloor(unittest.TestCase):
    def test_an_older_python_is_told(self):
        code = ("import runpy, sys\n"
                "sys.version_info = (3, 9, 2, 'final', 0)\n"
                f"sys.argv = ['setup.py', '--version']\n"
                f"runpy.run_path({setup_py!r})\n")
        p = subprocess.run([sys.executable, "-c", code], capture_output=True,
                           text=True)
        self.assertNotEqual(p.returncode, 0)
        self.assertIn("calarith needs Python 3.11 or later; this is Python "
                      "3.9.2", p.stderr)


if __name__ == "__main__":
    unittest.main()
