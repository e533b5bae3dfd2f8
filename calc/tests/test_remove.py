# SPDX-License-Identifier: MIT
"""unopkg remove, after test_calc.py: the profile that the extension was
installed into and used in holds nothing of it afterwards, and Calc no
longer knows its functions.  The same environment as test_calc.py."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from office import Office  # noqa: E402

SCRATCH = os.environ["CALC_SCRATCH"]


class Removal(unittest.TestCase):
    def test_remove_leaves_the_profile_clean(self):
        office = Office(os.path.join(SCRATCH, "main"))
        self.assertIn("org.calarith.calc", office.unopkg("list"))
        office.unopkg("remove", "org.calarith.calc")
        self.assertNotIn("calarith", office.unopkg("list"))
        office.start()
        try:
            self.assertEqual(office.one_cell("=CALARITH.TOJDN(2003;12;25)")[0],
                             "#NAME?")
            self.assertIsNone(office.create("org.calarith.calc.Calarith"))
        finally:
            office.stop()
        # No file is left of the extension, and no text file of the
        # profile names it, its service or its files (the scratch folder's
        # own name is in many a path, so the words are these).  The binary
        # registries keep the bytes of removed keys in their free space:
        # that they hold the service no more, the office said above.
        marks = ("org.calarith", "calarith_calc", "calarith-calc-")
        left = []
        for folder, dirs, files in os.walk(office.profile):
            for name in dirs + files:
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, office.profile)
                try:
                    text = "" if name in dirs else open(
                        path, encoding="utf-8").read()
                except UnicodeDecodeError:
                    text = ""
                if any(m in relative or m in text for m in marks):
                    left.append(relative)
        self.assertEqual(left, [])


if __name__ == "__main__":
    unittest.main()
