#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Python package's sdist and wheel for a release, the same bytes on
every build: built by Debian's python3 -m build --no-isolation with
SOURCE_DATE_EPOCH set (which the wheel's time stamps follow), then the
sdist rewritten with its entries sorted, owned by 0/0, their mtimes
clamped to SOURCE_DATE_EPOCH and gzip without a name or time.

    python-dist.py OUTDIR
"""
import gzip
import io
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
package = os.path.join(os.path.dirname(here), "python")


def normalise_sdist(path, epoch):
    with tarfile.open(path) as original:
        members = sorted(original.getmembers(), key=lambda m: m.name)
        raw = io.BytesIO()
        with tarfile.open(fileobj=raw, mode="w",
                          format=tarfile.PAX_FORMAT) as out:
            for m in members:
                data = original.extractfile(m) if m.isfile() else None
                m.uid = m.gid = 0
                m.uname = m.gname = ""
                m.mtime = min(int(m.mtime), epoch)
                m.pax_headers = {}
                out.addfile(m, data)
    with open(path, "wb") as f:
        with gzip.GzipFile(filename="", mode="wb", fileobj=f, mtime=0,
                           compresslevel=9) as gz:
            gz.write(raw.getvalue())


def main(outdir):
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(["/usr/bin/python3", "-m", "build", "--no-isolation",
                        "--outdir", work, package], check=True,
                       stdout=subprocess.DEVNULL)
        for name in sorted(os.listdir(work)):
            if name.endswith(".tar.gz"):
                normalise_sdist(os.path.join(work, name), epoch)
            shutil.copy(os.path.join(work, name), outdir)
            print(os.path.join(outdir, name))


if __name__ == "__main__":
    main(sys.argv[1])
