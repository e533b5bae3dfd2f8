#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A release archive of one build, byte for byte the same from any folder,
by any user, at any time: installs the build into a staging folder, adds
LICENSE, README.md and CHANGELOG.md at the top, and writes the archive
(tar.gz, or zip on Windows) with its entries sorted, owned by 0/0, with
fixed modes and mtimes clamped to SOURCE_DATE_EPOCH, and beside it an SPDX
2.3 document (NAME.spdx.json) that names every file with its checksums.

    release-archive.py BUILD OUTDIR
    release-archive.py --rewrite ARCHIVE
    release-archive.py --tree FOLDER NAME VERSION OUTDIR

BUILD/release.txt, written by the build, gives the archive's name, its
format and the source folder.  Prints the archive's and the SBOM's paths.
--tree archives an installed folder that no CMake build made (the
PostgreSQL extension's files) in the same way, as NAME.tar.gz.
--rewrite writes an archive that another tool made (a NuGet package, a
zip; the Python sdist, a tar.gz) again by the same writers: its entries
sorted, owned by 0/0, with fixed modes and clamped mtimes.
"""
import datetime
import gzip
import hashlib
import io
import json
import os
import shutil
import stat
import subprocess
import sys
import tarfile
import tempfile
import zipfile


def entries(top_dir):
    """Every path under top_dir, relative to its parent, sorted."""
    base = os.path.dirname(top_dir)
    found = []
    for root, dirs, files in os.walk(top_dir):
        for name in dirs + files:
            found.append(os.path.relpath(os.path.join(root, name), base))
    found.append(os.path.basename(top_dir))
    return sorted(found)


def mode_of(st):
    if stat.S_ISDIR(st.st_mode) or st.st_mode & 0o111:
        return 0o755
    return 0o644


def write_tar(path, base, names, mtime_of):
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.USTAR_FORMAT) as tar:
        for name in names:
            full = os.path.join(base, name)
            info = tar.gettarinfo(full, arcname=name)
            info.uid = info.gid = 0
            info.uname = info.gname = ""
            info.mtime = mtime_of(full)
            if not info.issym():
                info.mode = mode_of(os.lstat(full))
            if info.isfile():
                with open(full, "rb") as f:
                    tar.addfile(info, f)
            else:
                tar.addfile(info)
    with open(path, "wb") as out:
        with gzip.GzipFile(filename="", mode="wb", fileobj=out, mtime=0,
                           compresslevel=9) as gz:
            gz.write(raw.getvalue())


def write_zip(path, base, names, mtime_of):
    with zipfile.ZipFile(path, "w") as z:
        for name in names:
            full = os.path.join(base, name)
            st = os.lstat(full)
            when = datetime.datetime.fromtimestamp(mtime_of(full),
                                                   datetime.timezone.utc)
            stamp = max(when.timetuple()[:6], (1980, 1, 1, 0, 0, 0))
            is_dir = stat.S_ISDIR(st.st_mode)
            info = zipfile.ZipInfo(name + ("/" if is_dir else ""), stamp)
            info.create_system = 3  # Unix: the mode below is kept
            info.external_attr = ((stat.S_IFDIR if is_dir else stat.S_IFREG) |
                                  mode_of(st)) << 16
            if is_dir:
                z.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(full, "rb") as f:
                    z.writestr(info, f.read(), compresslevel=9)


def sbom(archive, base, names, version, created, copyright_text):
    """An SPDX 2.3 document of the archive's files."""
    files, sha1s = [], []
    for name in names:
        full = os.path.join(base, name)
        if not os.path.isfile(full) or os.path.islink(full):
            continue
        data = open(full, "rb").read()
        sha1 = hashlib.sha1(data).hexdigest()
        sha1s.append(sha1)
        files.append({
            "fileName": "./" + name,
            "SPDXID": f"SPDXRef-File-{len(files) + 1}",
            "checksums": [
                {"algorithm": "SHA1", "checksumValue": sha1},
                {"algorithm": "SHA256",
                 "checksumValue": hashlib.sha256(data).hexdigest()},
            ],
            "licenseConcluded": "MIT",
            "licenseInfoInFiles": ["NOASSERTION"],
            "copyrightText": copyright_text,
        })
    archive_sha256 = hashlib.sha256(open(archive, "rb").read()).hexdigest()
    name = os.path.basename(archive)
    return {
        "spdxVersion": "SPDX-2.3",
        "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT",
        "name": name,
        "documentNamespace":
            f"https://spdx.org/spdxdocs/{name}-{archive_sha256}",
        "creationInfo": {"created": created,
                         "creators": ["Tool: calarith-release-archive"]},
        "packages": [{
            "SPDXID": "SPDXRef-Package",
            "name": "calarith",
            "versionInfo": version,
            "packageFileName": name,
            "downloadLocation": "NOASSERTION",
            "filesAnalyzed": True,
            "packageVerificationCode": {"packageVerificationCodeValue":
                hashlib.sha1("".join(sorted(sha1s)).encode()).hexdigest()},
            "checksums": [{"algorithm": "SHA256",
                           "checksumValue": archive_sha256}],
            "licenseConcluded": "MIT",
            "licenseDeclared": "MIT",
            "licenseInfoFromFiles": ["NOASSERTION"],
            "copyrightText": copyright_text,
        }],
        "files": files,
        "relationships":
            [{"spdxElementId": "SPDXRef-DOCUMENT",
              "relationshipType": "DESCRIBES",
              "relatedSpdxElement": "SPDXRef-Package"}] +
            [{"spdxElementId": "SPDXRef-Package",
              "relationshipType": "CONTAINS",
              "relatedSpdxElement": f["SPDXID"]} for f in files],
    }


def clamped_mtime():
    """The clamp, SOURCE_DATE_EPOCH or None, and a file's mtime under it."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    clamp = int(epoch) if epoch else None

    def mtime_of(path):
        t = int(os.lstat(path).st_mtime)
        return min(t, clamp) if clamp is not None else t
    return clamp, mtime_of


def rewrite(path):
    _, mtime_of = clamped_mtime()
    with tempfile.TemporaryDirectory() as stage:
        if path.endswith(".zip") or path.endswith(".nupkg"):
            with zipfile.ZipFile(path) as z:
                names = [i.filename for i in z.infolist() if not i.is_dir()]
                z.extractall(stage)
            write_zip(path, stage, sorted(names), mtime_of)
        else:
            with tarfile.open(path) as tar:
                names = [m.name for m in tar.getmembers()]
                tar.extractall(stage)
            write_tar(path, stage, sorted(names), mtime_of)


def archive(fill, name, fmt, version, source, outdir):
    """Writes OUTDIR/NAME.FMT and its SPDX document from a staging folder
    NAME that fill(top) fills, with LICENSE, README.md and CHANGELOG.md of
    the source at its top; prints both paths."""
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as stage:
        top = os.path.join(stage, name)
        fill(top)
        for doc in ("LICENSE", "README.md", "CHANGELOG.md"):
            shutil.copy(os.path.join(source, doc), top)
        write(os.path.join(outdir, f"{name}.{fmt}"), stage, entries(top),
              version, source)


def flat(folder, path, version):
    """A zip whose entries are folder's contents at its top (a LibreOffice
    extension), and its SPDX document beside it; prints both paths."""
    names = [n.split(os.sep, 1)[1] for n in entries(folder) if os.sep in n]
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    write(path, folder, names, version, source)


def write(path, base, names, version, source):
    """The archive at path (.zip or .tar.gz by its name, or a .oxt zip) of
    the files names under base, and NAME.spdx.json beside it."""
    clamp, mtime_of = clamped_mtime()
    fmt = "tar.gz" if path.endswith(".tar.gz") else "zip"
    (write_zip if fmt == "zip" else write_tar)(path, base, names, mtime_of)
    created = datetime.datetime.fromtimestamp(
        clamp if clamp is not None else int(os.stat(path).st_mtime),
        datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    copyright_text = next(
        (line.strip() for line in open(os.path.join(source, "LICENSE"))
         if line.startswith("Copyright")), "NOASSERTION")
    document = sbom(path, base, names, version, created, copyright_text)
    name = os.path.basename(path)
    name = name[:-len(".tar.gz")] if fmt == "tar.gz" else name.rsplit(".", 1)[0]
    spdx = os.path.join(os.path.dirname(path), f"{name}.spdx.json")
    with open(spdx, "w") as f:
        json.dump(document, f, indent=1, sort_keys=True)
        f.write("\n")
    print(path)
    print(spdx)


def main(build, outdir):
    settings = dict(line.rstrip("\n").split("=", 1)
                    for line in open(os.path.join(build, "release.txt")))

    def install(top):
        subprocess.run(["cmake", "--install", build, "--prefix", top],
                       check=True, stdout=subprocess.DEVNULL)
    archive(install, settings["name"], settings["format"],
            settings["version"], settings["source"], outdir)


def tree(folder, name, version, outdir):
    """An installed tree that is no CMake build (the PostgreSQL
    extension's files), as a tar.gz archive."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    archive(lambda top: shutil.copytree(folder, top, symlinks=True), name,
            "tar.gz", version, source, outdir)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--rewrite":
        rewrite(sys.argv[2])
        sys.exit(0)
    if len(sys.argv) == 6 and sys.argv[1] == "--tree":
        tree(*sys.argv[2:])
        sys.exit(0)
    if len(sys.argv) != 3:
        sys.exit("usage: release-archive.py BUILD OUTDIR | --rewrite ARCHIVE |"
                 " --tree FOLDER NAME VERSION OUTDIR")
    main(*sys.argv[1:])
