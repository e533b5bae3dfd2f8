#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the VERSIONINFO resource of Windows files back: the strings a user
sees under Properties, Details, stored as UTF-16 key and value pairs.

    check_version_resource.py VERSION FILE...
"""
import sys

version, files = sys.argv[1], sys.argv[2:]
expected = {
    "CompanyName": "the calarith authors",
    "LegalCopyright": "Copyright (c) 2026 the calarith authors, MIT licence",
    "FileVersion": version,
    "ProductVersion": version,
    "ProductName": "calarith",
}


def value_of(data, key):
    """The string stored after key: both NUL-terminated UTF-16, the value
    after padding to a 32-bit boundary."""
    needle = (key + "\0").encode("utf-16-le")
    at = data.find(needle)
    if at < 0:
        return None
    at += len(needle)
    while data[at:at + 2] == b"\0\0":
        at += 2
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[at:end].decode("utf-16-le")


failures = 0
for path in files:
    data = open(path, "rb").read()
    name = path.replace("\\", "/").rsplit("/", 1)[-1]
    for key, value in dict(expected, OriginalFilename=name).items():
        got = value_of(data, key)
        if got != value:
            print(f"{path}: {key} is {got!r}, expected {value!r}")
            failures += 1
print(f"{len(files)} files checked, {failures} differences")
sys.exit(1 if failures else 0)
