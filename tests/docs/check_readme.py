#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs a README's samples as a reader would and compares what they print
with what the README shows; each sample is a subTest named by its file and
line.

    check_readme.py README [--tree PREFIX] [--sql COMMAND]

console blocks: each "$ command" line runs in bash, in a folder of the
README's own where dist/linux-x86_64 is the installed tree PREFIX (laid
out as build.sh lays it out, whatever its library folder), its bin/ first
on PATH; the lines after it, up to the next "$ ", are what it prints
(stdout and stderr together; spaces at the ends of lines do not count).
c blocks: compiled against PREFIX and run; they must succeed (a block
without main is a snippet, compiled inside one).  sql blocks: fed to
COMMAND on its standard input; one followed by a text block must print
that text, another must print nothing; with --sql-elsewhere, another
suite runs them.  The blocks of
other languages are run elsewhere (the host guide's, the .NET README's)
or are recipes.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest

parser = argparse.ArgumentParser()
parser.add_argument("readme")
parser.add_argument("--tree")
parser.add_argument("--sql")
parser.add_argument("--sql-elsewhere", action="store_true")
options, rest = parser.parse_known_args()
readme = os.path.abspath(options.readme)
name = os.path.relpath(readme, os.path.join(os.path.dirname(
    os.path.abspath(__file__)), "..", ".."))


def library_dir(tree):
    """The folder of the tree's shared library: lib/, or lib/TRIPLET/ as
    Debian installs it."""
    for root, _, files in os.walk(tree):
        if "libcalarith.so" in files:
            return root
    raise AssertionError(f"no libcalarith.so in {tree}")


def lines(text):
    """The text's lines, without the spaces that end them (psql pads its
    headers; editors strip such spaces from a README)."""
    return [line.rstrip() for line in text.splitlines()]


def blocks(path):
    """(line number, language, text) of each fenced block."""
    found, language, start, body = [], None, 0, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fence = re.match(r"^```(\w*)\s*$", line)
            if fence and language is None:
                language, start, body = fence.group(1), number, []
            elif line.rstrip("\n") == "```" and language is not None:
                found.append((start, language, "".join(body)))
                language = None
            elif language is not None:
                body.append(line)
    return found


class Readme(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.blocks = blocks(readme)
        cls.folder = tempfile.mkdtemp(prefix="calarith-readme.")
        if options.tree:
            tree = os.path.abspath(options.tree)
            dist = os.path.join(cls.folder, "dist", "linux-x86_64")
            os.makedirs(dist)
            for part in os.listdir(tree):
                os.symlink(library_dir(tree) if part == "lib" else
                           os.path.join(tree, part), os.path.join(dist, part))

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["rm", "-rf", cls.folder], check=True)

    def environment(self):
        environment = dict(os.environ, TZ="UTC", LC_ALL="C.UTF-8")
        if options.tree:
            tree = os.path.abspath(options.tree)
            environment["PATH"] = os.path.join(tree, "bin") + os.pathsep + \
                os.environ["PATH"]
            environment["LD_LIBRARY_PATH"] = library_dir(tree)
        return environment

    def test_console(self):
        for start, language, text in self.blocks:
            if language != "console":
                continue
            self.assertTrue(options.tree, "console blocks need --tree")
            steps = re.split(r"^\$ ", text, flags=re.M)
            self.assertEqual(steps[0], "", f"{name}:{start}: text before $")
            line = start + 1
            for step in steps[1:]:
                command, _, shown = step.partition("\n")
                with self.subTest(f"{name}:{line}: {command}"):
                    p = subprocess.run(["bash", "-c", command], cwd=self.folder,
                                       env=self.environment(),
                                       stdout=subprocess.PIPE,
                                       stderr=subprocess.STDOUT, text=True)
                    self.assertEqual(lines(p.stdout), lines(shown))
                line += 1 + shown.count("\n")

    def test_c(self):
        for start, language, text in self.blocks:
            if language != "c":
                continue
            with self.subTest(f"{name}:{start}"):
                self.assertTrue(options.tree, "c blocks need --tree")
                source = os.path.join(self.folder, f"block{start}.c")
                program = source[:-2]
                snippet = "main(" not in text
                if snippet:
                    # Statements of a page's example: inside a main, which
                    # may leave their results unused.
                    text = ("#include <stdint.h>\n#include <stdio.h>\n"
                            "#include <calarith.h>\nint main(void) {\n" + text +
                            "return 0;\n}\n")
                with open(source, "w", encoding="utf-8") as f:
                    f.write(text)
                tree = os.path.abspath(options.tree)
                lib = library_dir(tree)
                quiet = ["-Wno-unused-variable", "-Wno-unused-but-set-variable",
                         "-Wno-unused-value"] if snippet else []
                subprocess.run(["cc", "-Wall", "-Werror", *quiet, source, "-I",
                                os.path.join(tree, "include"), "-L", lib,
                                "-Wl,-rpath," + lib, "-lcalarith", "-o",
                                program], check=True)
                subprocess.run([program], check=True,
                               stdout=subprocess.DEVNULL)

    def test_sql(self):
        found = self.blocks
        for i, (start, language, text) in enumerate(found):
            if language != "sql":
                continue
            if options.sql_elsewhere:
                continue
            with self.subTest(f"{name}:{start}"):
                self.assertTrue(options.sql, "sql blocks need --sql")
                shown = found[i + 1][2] if i + 1 < len(found) and \
                    found[i + 1][1] == "text" else ""
                p = subprocess.run(["bash", "-c", options.sql], input=text,
                                   cwd=self.folder, env=self.environment(),
                                   stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True)
                self.assertEqual(p.returncode, 0, p.stdout)
                self.assertEqual(lines(p.stdout), lines(shown))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + rest)
