#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The release's archive writers on trees made here, as the
reproducibility check cannot see them: it builds twice on one file
system, whose walk gives the same order both times.  The entries must be
sorted whatever order the walk gives, the executables keep their mode,
owners and times are fixed, the SPDX verification code is the sorted
one, and the sdist is rewritten sorted too.

    test_archives.py SCRIPTS_DIR
"""
import gzip
import hashlib
import importlib.util
import io
import os
import random
import sys
import tarfile
import tempfile
import unittest
import zipfile
from unittest import mock

scripts = sys.argv.pop(1)


def load(name):
    spec = importlib.util.spec_from_file_location(
        name.replace("-", "_"), os.path.join(scripts, name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


archive = load("release-archive")
EPOCH = 1700000000


def make_tree(top):
    """A small tree: folders and files, one of them executable."""
    for name, data, mode in [("bin/tool", b"#!/bin/sh\n", 0o775),
                             ("lib/b.so", b"b", 0o644), ("lib/a.so", b"a", 0o600),
                             ("include/z.h", b"z", 0o664), ("README.md", b"r", 0o644)]:
        path = os.path.join(top, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, mode)
        os.utime(path, (EPOCH + 1000, EPOCH + 1000))


def shuffled_walk(walk):
    """os.walk, with each folder's entries and the folders in a shuffled
    order, as another file system gives them."""
    def walk_shuffled(top, *args, **kwargs):
        found = list(walk(top, *args, **kwargs))
        random.Random(7).shuffle(found)
        for root, dirs, files in found:
            random.Random(root).shuffle(dirs)
            random.Random(root).shuffle(files)
            yield root, dirs, files
    return walk_shuffled


class Archives(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.stage = self.work.name
        make_tree(os.path.join(self.stage, "calarith-1.2.3"))
        self.top = os.path.join(self.stage, "calarith-1.2.3")
        epoch = mock.patch.dict(os.environ, {"SOURCE_DATE_EPOCH": str(EPOCH)})
        epoch.start()
        self.addCleanup(epoch.stop)
        self.addCleanup(self.work.cleanup)
        _, self.mtime_of = archive.clamped_mtime()

    def names(self):
        with mock.patch.object(archive.os, "walk", shuffled_walk(os.walk)):
            return archive.entries(self.top)

    def test_entries_are_sorted_whatever_the_walk(self):
        names = self.names()
        self.assertEqual(names, sorted(names))
        self.assertIn("calarith-1.2.3/bin/tool", names)

    def test_tar_modes_owners_times(self):
        path = os.path.join(self.stage, "a.tar.gz")
        archive.write_tar(path, self.stage, self.names(), self.mtime_of)
        with tarfile.open(path) as tar:
            members = tar.getmembers()
        self.assertEqual([m.name for m in members],
                         sorted(m.name for m in members))
        modes = {m.name: m.mode for m in members}
        for m in members:
            with self.subTest(member=m.name):
                self.assertEqual((m.uid, m.gid, m.uname, m.gname), (0, 0, "", ""))
                self.assertEqual(m.mtime, EPOCH)
        self.assertEqual(modes["calarith-1.2.3/bin/tool"], 0o755)
        self.assertEqual(modes["calarith-1.2.3/lib/a.so"], 0o644)
        self.assertEqual(modes["calarith-1.2.3/lib"], 0o755)
        with open(path, "rb") as f:
            header = f.read(10)
        self.assertEqual(header[4:8], b"\0\0\0\0", "gzip holds a time")

    def test_zip_modes_and_order(self):
        path = os.path.join(self.stage, "a.zip")
        archive.write_zip(path, self.stage, self.names(), self.mtime_of)
        with zipfile.ZipFile(path) as z:
            infos = z.infolist()
        self.assertEqual([i.filename for i in infos],
                         sorted(i.filename for i in infos))
        modes = {i.filename: (i.external_attr >> 16) & 0o777 for i in infos}
        self.assertEqual(modes["calarith-1.2.3/bin/tool"], 0o755)
        self.assertEqual(modes["calarith-1.2.3/README.md"], 0o644)

    @mock.patch.dict(os.environ, {"SOURCE_DATE_EPOCH": str(EPOCH)})
    def test_zip_rewritten_sorted_and_clamped(self):
        path = os.path.join(self.stage, "package.zip")
        with zipfile.ZipFile(path, "w") as z:
            for name in ("b/2.txt", "a.txt", "[Content_Types].xml"):
                z.writestr(zipfile.ZipInfo(name, (2030, 1, 1, 0, 0, 0)), name)
        archive.rewrite(path)
        with zipfile.ZipFile(path) as z:
            infos = z.infolist()
            self.assertEqual(z.read("b/2.txt"), b"b/2.txt")
        self.assertEqual([i.filename for i in infos],
                         ["[Content_Types].xml", "a.txt", "b/2.txt"])
        self.assertTrue(all(i.date_time < (2030, 1, 1) for i in infos))

    def test_sbom_verification_code_is_the_sorted_ones(self):
        names = self.names()
        files = [n for n in names if os.path.isfile(os.path.join(self.stage, n))]
        expected = hashlib.sha1("".join(sorted(
            hashlib.sha1(open(os.path.join(self.stage, n), "rb").read()).hexdigest()
            for n in files)).encode()).hexdigest()
        path = os.path.join(self.stage, "a.tar.gz")
        archive.write_tar(path, self.stage, names, self.mtime_of)
        for order in (names, list(reversed(names))):
            document = archive.sbom(path, self.stage, order, "1.2.3",
                                    "2023-11-14T22:13:20Z", "Copyright")
            code = document["packages"][0]["packageVerificationCode"]
            self.assertEqual(code["packageVerificationCodeValue"], expected)

    @mock.patch.dict(os.environ, {"SOURCE_DATE_EPOCH": str(EPOCH)})
    def test_sdist_rewritten_sorted(self):
        path = os.path.join(self.stage, "calarith-1.2.3.tar.gz")
        with tarfile.open(path, "w:gz") as tar:
            for name in ("calarith-1.2.3/setup.py", "calarith-1.2.3/PKG-INFO",
                         "calarith-1.2.3/calarith/__init__.py"):
                info = tarfile.TarInfo(name)
                info.size, info.uid, info.uname = 1, 1000, "someone"
                info.mtime = EPOCH + 5000
                tar.addfile(info, io.BytesIO(b"x"))
        archive.rewrite(path)
        with tarfile.open(path) as tar:
            members = tar.getmembers()
        self.assertEqual([m.name for m in members],
                         sorted(m.name for m in members))
        self.assertTrue(all(m.uid == 0 and m.uname == "" and m.mtime == EPOCH
                            for m in members))
        with gzip.open(path) as f:
            f.read()


if __name__ == "__main__":
    unittest.main(verbosity=1)
