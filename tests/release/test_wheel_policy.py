#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""scripts/check_wheel.py on wheels made here, of shared objects built by
this machine's C compiler: one that keeps the manylinux_2_17 policy, one
that needs a newer glibc symbol version, one that needs a library the
policy does not list, and a wheel without the tag.

    test_wheel_policy.py SCRIPTS CC
"""
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

scripts, cc = sys.argv[1], sys.argv[2]
del sys.argv[1:]
machine = os.uname().machine

SOURCES = {
    # printf is GLIBC_2.2.5 (x86-64) or 2.17 (ARM64): within the policy.
    "old": "#include <stdio.h>\nvoid f(void) { printf(\"x\\n\"); }\n",
    # pthread_create moved into libc in 2.34, under that version.
    "new": "#include <pthread.h>\nstatic void *g(void *p) { return p; }\n"
           "void f(void) { pthread_t t; pthread_create(&t, 0, g, 0); }\n",
}


class WheelPolicy(unittest.TestCase):
    def wheel(self, work, name, source, tag, extra=()):
        c = os.path.join(work, f"{name}.c")
        so = os.path.join(work, f"{name}.so")
        with open(c, "w") as f:
            f.write(source)
        subprocess.run([cc, "-shared", "-fPIC", "-o", so, c, *extra],
                       check=True)
        whl = os.path.join(work, f"calarith-1.0-cp311-abi3-{tag}.whl")
        with zipfile.ZipFile(whl, "w") as z:
            z.write(so, f"calarith/{name}.so")
        return whl

    def check(self, whl):
        return subprocess.run(
            [sys.executable, os.path.join(scripts, "check_wheel.py"), whl],
            capture_output=True, text=True)

    def test_the_policy(self):
        tag = f"manylinux_2_17_{machine}"
        with tempfile.TemporaryDirectory() as work:
            kept = self.check(self.wheel(work, "old", SOURCES["old"], tag))
            self.assertEqual(kept.returncode, 0, kept.stdout + kept.stderr)
            newer = self.check(self.wheel(work, "new", SOURCES["new"], tag))
            self.assertNotEqual(newer.returncode, 0)
            self.assertIn("needs GLIBC_2.34", newer.stdout)
            # A library of the machine's that the policy does not list.
            other = self.check(self.wheel(work, "other", SOURCES["old"], tag,
                                          ["-Wl,--no-as-needed", "-l:libz.so.1"]))
            self.assertNotEqual(other.returncode, 0)
            self.assertIn("needs libz.so.1", other.stdout)
            untagged = self.check(self.wheel(work, "plain", SOURCES["old"],
                                             f"linux_{machine}"))
            self.assertNotEqual(untagged.returncode, 0)
            self.assertIn("no manylinux_2_17 tag", untagged.stderr)


if __name__ == "__main__":
    unittest.main()
