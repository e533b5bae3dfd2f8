# SPDX-License-Identifier: MIT
"""Builds calarith's C extension on the library's own static archive: CMake
builds libcalarith.a from the library's sources (their one list is in
src/CMakeLists.txt), and the extension links it.  The version is the
header's.  In the repository the library is the folder above; an sdist
carries a copy of it in _library/."""
import os
import platform
import re
import shutil
import subprocess
import sys

# The floor that pyproject.toml states, said plainly where a build front
# end below it runs this file anyway (the limited API of 3.11 and
# enum.StrEnum are what the extension needs).
if sys.version_info < (3, 11):
    raise SystemExit(f"calarith needs Python 3.11 or later; this is Python "
                     f"{'.'.join(map(str, sys.version_info[:3]))}")

from setuptools import Extension, setup  # noqa: E402
from setuptools.command.build_ext import build_ext  # noqa: E402
from setuptools.command.sdist import sdist  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
# What CMake needs to build the library alone.
LIBRARY_PARTS = ["CMakeLists.txt", "LICENSE", "cmake", "include", "src",
                 "host_layer", "examples"]


def library_root():
    for root in (os.path.join(here, "_library"), os.path.dirname(here)):
        if os.path.exists(os.path.join(root, "src", "CMakeLists.txt")):
            return root
    raise SystemExit("calarith's library sources are not found")


def header_version(root):
    text = open(os.path.join(root, "include", "calarith.h")).read()
    parts = [re.search(rf"#define CALARITH_VERSION_{p} (\d+)", text).group(1)
             for p in ("MAJOR", "MINOR", "PATCH")]
    # "-dev" is PEP 440's spelling of .dev0, "-rc1" of rc1.
    suffix = re.search(r'#define CALARITH_VERSION_SUFFIX "([^"]*)"', text)
    return ".".join(parts) + suffix.group(1)


# CALARITH_SYSROOT: a Debian 11 root (scripts/sysroot.sh), against whose C
# library the library and the extension are built by clang and lld, as
# the release's Linux trees are; the wheel is then tagged for the
# manylinux floor that C library's oldest symbol versions allow.
sysroot = os.environ.get("CALARITH_SYSROOT")
machine = platform.machine()
if sysroot:
    clang = f"clang --target={machine}-linux-gnu --sysroot={sysroot}"
    os.environ["CC"] = clang
    os.environ["LDSHARED"] = f"{clang} -fuse-ld=lld -shared"


class BuildWithLibrary(build_ext):
    """Builds libcalarith.a with CMake first, then the extension on it.
    With CALARITH_SHARED_LIBDIR set (a distribution's build, whose rules
    want no copy of a library that has a package of its own), the
    extension links the shared library found there instead."""

    def run(self):
        root = library_root()
        for ext in self.extensions:
            # No byte of the extension names the folder it was built in.
            ext.extra_compile_args += [
                f"-ffile-prefix-map={here}=.",
                f"-ffile-prefix-map={os.path.abspath(self.build_temp)}=build"]
            ext.include_dirs.append(os.path.join(root, "include"))
            ext.include_dirs.append(os.path.join(root, "host_layer"))
        if sysroot:
            # Debian's pyconfig.h includes its architecture's from the
            # system's include folder, which the root replaces: that one
            # folder is seen through a folder of links of its own.
            import sysconfig
            links = os.path.join(os.path.abspath(self.build_temp), "python")
            multiarch = sysconfig.get_config_var("MULTIARCH")
            version = f"python{sysconfig.get_python_version()}"
            target = os.path.join(links, multiarch, version)
            if multiarch and not os.path.exists(target):
                os.makedirs(os.path.dirname(target), exist_ok=True)
                os.symlink(os.path.join("/usr/include", multiarch, version),
                           target)
            for ext in self.extensions:
                ext.include_dirs.append(links)
        shared = os.environ.get("CALARITH_SHARED_LIBDIR")
        if shared:
            for ext in self.extensions:
                ext.define_macros = [m for m in ext.define_macros
                                     if m[0] != "CALARITH_STATIC"]
                ext.library_dirs.append(shared)
                ext.libraries.append("calarith")
            return super().run()
        build = os.path.join(os.path.abspath(self.build_temp), "library")
        toolchain = [
            "-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(
                root, "cmake", "toolchains", "linux-sysroot.cmake"),
            f"-DCALARITH_SYSROOT={sysroot}",
            f"-DCALARITH_SYSROOT_ARCH={machine}"] if sysroot else []
        subprocess.run(["cmake", "-S", root, "-B", build, *toolchain,
                        "-DCMAKE_BUILD_TYPE=Release",
                        "-DCMAKE_POSITION_INDEPENDENT_CODE=ON",
                        "-DCALARITH_TESTS=OFF", "-DCALARITH_BENCH=OFF",
                        "-DCALARITH_TOOL=OFF", "-DCALARITH_INSTALL=OFF",
                        "-DCALARITH_SQLITE=OFF"],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", build, "--target",
                        "calarith_static", "-j", str(os.cpu_count() or 2)],
                       check=True, stdout=subprocess.DEVNULL)
        for ext in self.extensions:
            ext.extra_objects.append(os.path.join(build, "lib",
                                                  "libcalarith.a"))
        super().run()


class SdistWithLibrary(sdist):
    """An sdist that builds on its own: the library's sources go along."""

    def make_release_tree(self, base_dir, files):
        super().make_release_tree(base_dir, files)
        root = os.path.dirname(here)
        for part in LIBRARY_PARTS:
            src, dst = os.path.join(root, part), os.path.join(base_dir,
                                                               "_library", part)
            if os.path.isdir(src):
                shutil.copytree(src, dst)
            else:
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                shutil.copy(src, dst)


setup(
    version=header_version(library_root()),
    ext_modules=[Extension(
        "calarith._calarith",
        ["calarith/_calarith.c", "calarith/arguments.c", "calarith/buffers.c",
         "calarith/date.c"],
        depends=["calarith/_calarith.h"],
        define_macros=[("CALARITH_STATIC", None)],
        py_limited_api=True,
        # The parts share functions; only PyInit__calarith leaves the module.
        extra_compile_args=["-std=c11", "-Wall", "-Wextra",
                            "-fvisibility=hidden"],
        libraries=["pthread"])],
    cmdclass={"build_ext": BuildWithLibrary, "sdist": SdistWithLibrary},
    # One wheel for Python 3.11 and every later version (the limited API
    # of 3.11: the extension makes enum.StrEnum and uses Py_mod_exec).
    options={"bdist_wheel": {
        "py_limited_api": "cp311",
        **({"plat_name": f"manylinux_2_17_{machine}"} if sysroot else {})}},
)
