#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The code blocks of the host guide, exactly as printed, and what running
them must print.

    host_blocks.py extract GUIDE DIR
        writes the ready host files that every tree ships in
        share/calarith/hosts/ (calarith.bas, Calarith.pas, Calarith.cs,
        calarith_ctypes.py: the guide's declarations, each with its licence
        line) and the guide's examples: host.c, loader.cpp, expected.txt,
        Example.cs, example.pas, host.py
    host_blocks.py run LANG GUIDE WORK LIBDIR [MODE]
        extracts into WORK, compiles the LANG blocks (csharp with mcs,
        pascal with fpc in MODE: default, delphi or objfpc) and runs them
        against the library in LIBDIR; their output must be expected.txt
    host_blocks.py check EXPECTED COMMAND...
        runs COMMAND; its output must be EXPECTED
"""
import os
import re
import shutil
import subprocess
import sys


def blocks(guide):
    text = open(guide, encoding="utf-8").read()
    found = {}
    for lang, body in re.findall(r"```(\w+)\n(.*?)```", text, re.S):
        found.setdefault(lang, []).append(body)
    return found


LICENCE = "SPDX-License-Identifier: MIT"

# The ready host files: name, the guide's block that is its body, and the
# line that carries the licence in that language.
HOST_FILES = [
    ("calarith.bas", "vb", "' " + LICENCE),
    ("Calarith.pas", "pascal", "{ " + LICENCE + " }"),
    ("Calarith.cs", "csharp", "// " + LICENCE),
    ("calarith_ctypes.py", "python", "# " + LICENCE),
]


def extract(guide, out):
    os.makedirs(out, exist_ok=True)
    b = blocks(guide)
    files = {
        "host.c": b["c"][0],
        "loader.cpp": b["cpp"][0],
        "expected.txt": b["text"][0],
        "Example.cs": b["csharp"][1],
        "example.pas": b["pascal"][1],
        "host.py": b["python"][1],
    }
    for name, lang, licence in HOST_FILES:
        files[name] = licence + "\n" + b[lang][0]
    # VBA imports a module file with Windows line ends, its name first.
    files["calarith.bas"] = ('Attribute VB_Name = "Calarith"\n' +
                             files["calarith.bas"]).replace("\n", "\r\n")
    for name, body in files.items():
        path = os.path.join(out, name)
        # Rewritten only when changed, so builds do not redo work.
        if not os.path.exists(path) or open(path, newline="").read() != body:
            with open(path, "w", newline="") as f:
                f.write(body)


def check(expected_path, command, env=None):
    expected = open(expected_path).read()
    p = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       stdin=subprocess.DEVNULL, env=env)
    got = p.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    if p.returncode != 0 or got != expected:
        print(f"{' '.join(command)}: exit {p.returncode}\n--- got\n{got}"
              f"--- expected\n{expected}--- stderr\n"
              f"{p.stderr.decode('utf-8', 'replace')}")
        return 1
    print(got, end="")
    return 0


def run(lang, guide, work, libdir, mode="default"):
    shutil.rmtree(work, ignore_errors=True)
    extract(guide, work)
    env = dict(os.environ, LD_LIBRARY_PATH=libdir)
    expected = os.path.join(work, "expected.txt")
    if lang == "csharp":
        # Only the runtime files, as a distribution's runtime package has
        # them: libcalarith.so.0 and the file it names, no libcalarith.so.
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime)
        for name in os.listdir(libdir):
            if name.startswith("libcalarith.so.0"):
                shutil.copy(os.path.join(libdir, name), runtime)
        exe = os.path.join(work, "Example.exe")
        subprocess.run(["mcs", "-warnaserror", "-out:" + exe,
                        os.path.join(work, "Calarith.cs"),
                        os.path.join(work, "Example.cs")], check=True)
        return check(expected, ["mono", exe],
                     dict(os.environ, LD_LIBRARY_PATH=runtime))
    if lang == "pascal":
        flags = [] if mode == "default" else ["-M" + mode]
        # The Windows branch of the unit compiles too (as a unit: nothing
        # here could link it).
        windows = os.path.join(work, "windows")
        os.makedirs(windows)
        subprocess.run(["fpc", "-Sew", "-dMSWINDOWS", *flags, "-FU" + windows,
                        os.path.join(work, "Calarith.pas")], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["fpc", "-Sew", *flags, "-Fl" + libdir,
                        "-FU" + work, "-o" + os.path.join(work, "example"),
                        os.path.join(work, "example.pas")], check=True,
                       stdout=subprocess.DEVNULL)
        return check(expected, [os.path.join(work, "example")], env)
    if lang == "python":
        # The block loads the library from its own folder.
        for name in os.listdir(libdir):
            if name.startswith("libcalarith.so"):
                os.symlink(os.path.join(libdir, name), os.path.join(work, name))
        return check(expected, [sys.executable, os.path.join(work, "host.py")])
    raise SystemExit(f"unknown language {lang}")


if __name__ == "__main__":
    verb = sys.argv[1]
    if verb == "extract":
        extract(sys.argv[2], sys.argv[3])
    elif verb == "run":
        sys.exit(run(*sys.argv[2:]))
    elif verb == "check":
        sys.exit(check(sys.argv[2], sys.argv[3:]))
