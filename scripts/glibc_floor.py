#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The C library floor of built Linux trees, read from their ELF files.

    glibc_floor.py DOC TREE...

For every ELF file under each TREE (the shared libraries, the SQLite
module, the tool and the example host): the newest GLIBC_ symbol version
it needs and its NEEDED libraries.  Fails when a file needs a library
outside the C library's own (libc, libpthread, libm, the dynamic loader)
and calarith's, or when DOC does not state the floor measured: its line
"The shipped Linux binaries need glibc X.Y or later" must name the newest
version of all the trees' files.
"""
import os
import re
import subprocess
import sys

allowed = re.compile(r"^(libc\.so\.6|libpthread\.so\.0|libm\.so\.6|"
                     r"ld-linux-[a-z0-9-]+\.so\.[12]|libcalarith\.so\.0)$")


def elf_files(tree):
    for folder, _, files in os.walk(tree):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            with open(path, "rb") as f:
                if f.read(4) == b"\x7fELF":
                    yield path


def version_key(v):
    return tuple(int(p) for p in v.split("."))


def needs(path):
    out = subprocess.run(["readelf", "-dVW", path], capture_output=True,
                         text=True, check=True).stdout
    versions = set(re.findall(r"Name: GLIBC_([0-9.]+)", out))
    libraries = re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]", out)
    return (max(versions, key=version_key) if versions else None), libraries


doc, trees = sys.argv[1], sys.argv[2:]
newest, failed = None, False
for tree in trees:
    for path in elf_files(tree):
        version, libraries = needs(path)
        print(f"{os.path.relpath(path, tree)} ({os.path.basename(tree)}): "
              f"GLIBC_{version}, needs {' '.join(libraries)}")
        if version and (newest is None or
                        version_key(version) > version_key(newest)):
            newest = version
        for library in libraries:
            if not allowed.match(library):
                print(f"  {path} needs {library}, outside the C library")
                failed = True
print(f"the floor: glibc {newest}")
stated = re.search(r"The shipped Linux binaries need glibc ([0-9.]+) or later",
                   open(doc, encoding="utf-8").read().replace("\n", " "))
if not stated:
    print(f"{doc} states no floor")
    failed = True
elif stated.group(1) != newest:
    print(f"{doc} states glibc {stated.group(1)}, the files need {newest}")
    failed = True
sys.exit(1 if failed else 0)
