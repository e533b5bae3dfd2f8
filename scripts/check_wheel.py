#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A manylinux wheel against its tag's policy, as auditwheel checks it.

    check_wheel.py WHEEL

The policy of manylinux_2_17 (manylinux2014, PEP 599, from CentOS 7): an
extension module may need only the shared libraries that policy lists,
and of them no symbol version newer than GLIBC_2.17, CXXABI_1.3.7,
GLIBCXX_3.4.19 and GCC_4.8.0.  Every ELF file in the wheel is read with
readelf; the wheel's name must carry the tag.
"""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

allowed_libraries = {
    "libgcc_s.so.1", "libstdc++.so.6", "libm.so.6", "libdl.so.2", "librt.so.1",
    "libc.so.6", "libnsl.so.1", "libutil.so.1", "libpthread.so.0",
    "libresolv.so.2", "libX11.so.6", "libXext.so.6", "libXrender.so.1",
    "libICE.so.6", "libSM.so.6", "libGL.so.1", "libgobject-2.0.so.0",
    "libgthread-2.0.so.0", "libglib-2.0.so.0",
    # The dynamic loader, glibc's own.
    "ld-linux-x86-64.so.2", "ld-linux-aarch64.so.1"}
newest = {"GLIBC": (2, 17), "CXXABI": (1, 3, 7), "GLIBCXX": (3, 4, 19),
          "GCC": (4, 8, 0)}


def main(wheel):
    match = re.search(r"-(manylinux_2_17|manylinux2014)_(x86_64|aarch64)\.whl$",
                      wheel)
    if not match:
        sys.exit(f"{wheel}: no manylinux_2_17 tag")
    failed = []
    with tempfile.TemporaryDirectory() as work:
        zipfile.ZipFile(wheel).extractall(work)
        files = 0
        for folder, _, names in os.walk(work):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    if f.read(4) != b"\x7fELF":
                        continue
                files += 1
                out = subprocess.run(["readelf", "-dVW", path], check=True,
                                     capture_output=True, text=True).stdout
                rel = os.path.relpath(path, work)
                for lib in re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]",
                                      out):
                    if lib not in allowed_libraries:
                        failed.append(f"{rel} needs {lib}")
                for family, version in re.findall(
                        r"Name: (GLIBC|CXXABI|GLIBCXX|GCC)_([0-9.]+)", out):
                    v = tuple(int(p) for p in version.split("."))
                    if v > newest[family]:
                        failed.append(f"{rel} needs {family}_{version}")
                print(f"{rel}: " + ", ".join(sorted(set(
                    f"{f}_{v}" for f, v in re.findall(
                        r"Name: (GLIBC|CXXABI|GLIBCXX|GCC)_([0-9.]+)", out)))))
    if files == 0:
        failed.append("no ELF file in the wheel")
    for line in failed:
        print(line)
    if failed:
        sys.exit(f"{os.path.basename(wheel)} breaks the manylinux_2_17 policy")
    print(f"{os.path.basename(wheel)} keeps the manylinux_2_17 policy")


if __name__ == "__main__":
    main(sys.argv[1])
