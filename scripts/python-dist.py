#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Python package's sdist and wheel for a release, the same bytes on
every build: built by Debian's python3 -m build --no-isolation with
SOURCE_DATE_EPOCH set (which the wheel's time stamps follow), then the
sdist written again by the release archives' own writer.

    python-dist.py OUTDIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
package = os.path.join(os.path.dirname(here), "python")


def main(outdir):
    if "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit("python-dist.py: SOURCE_DATE_EPOCH is not set")
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(["/usr/bin/python3", "-m", "build", "--no-isolation",
                        "--outdir", work, package], check=True,
                       stdout=subprocess.DEVNULL)
        for name in sorted(os.listdir(work)):
            if name.endswith(".tar.gz"):
                subprocess.run([sys.executable,
                                os.path.join(here, "release-archive.py"),
                                "--rewrite", os.path.join(work, name)],
                               check=True)
            shutil.copy(os.path.join(work, name), outdir)
            print(os.path.join(outdir, name))


if __name__ == "__main__":
    main(sys.argv[1])
