#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Calc add-in as a LibreOffice extension, a release file:

    calc/pack.py OUTDIR [NAME=]TREE...

Each TREE is a build (build/release/linux-x86_64, ...) whose lib/calc/
holds the add-in's native library; the extension carries each in
native/NAME/, NAME being the build folder's name unless given
(linux-x86_64=build/linux), and says which platforms it installs on.  The interface's type library is compiled from the table of
functions.py by the LibreOffice SDK's unoidl-write; the add-in's
configuration is written from the same table.  OUTDIR receives
calarith-calc-VERSION.oxt, its entries sorted with fixed times as every
release archive, and its SPDX document.  Prints both paths.
"""
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

here = os.path.dirname(os.path.abspath(__file__))
top = os.path.dirname(here)
sys.path.insert(0, here)
import functions  # noqa: E402

spec = importlib.util.spec_from_file_location(
    "release_archive", os.path.join(top, "scripts", "release-archive.py"))
release_archive = importlib.util.module_from_spec(spec)
spec.loader.exec_module(release_archive)

OFFICE = os.environ.get("CALARITH_OFFICE", "/usr/lib/libreoffice")
# The platform names of LibreOffice's extension manager, by tree.
PLATFORMS = {"linux-x86_64": "linux_x86_64", "linux-aarch64": "linux_aarch64",
             "windows-x86_64": "windows_x86_64"}
IDL_TYPES = {"long": "long", "double": "double", "string": "string",
             "any": "any"}


def idl():
    """The interface and its service, in UNO IDL."""
    lines = ["// SPDX-License-Identifier: MIT",
             "// Written by calc/pack.py from calc/functions.py.",
             "module org { module calarith { module calc {",
             f"interface {functions.INTERFACE} : "
             "com::sun::star::uno::XInterface {"]
    for method, _, _, returns, _, args in functions.FUNCTIONS:
        params = ", ".join(f"[in] {IDL_TYPES[kind]} {name}"
                           for name, kind, _ in args)
        lines.append(f"  {IDL_TYPES[returns]} {method}({params}) raises "
                     "(com::sun::star::lang::IllegalArgumentException);")
    lines += ["};",
              f"service {functions.SERVICE.rsplit('.', 1)[1]} : "
              f"{functions.INTERFACE};",
              "}; }; };", ""]
    return "\n".join(lines)


def prop(name, value, lang=True):
    attribute = ' xml:lang="en"' if lang else ""
    return (f'<prop oor:name="{name}"><value{attribute}>{escape(value)}'
            f"</value></prop>")


def xcu():
    """Calc's configuration of the add-in: names, texts, categories."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- SPDX-License-Identifier: MIT -->",
           "<!-- Written by calc/pack.py from calc/functions.py. -->",
           '<oor:component-data xmlns:oor="http://openoffice.org/2001/registry"'
           ' xmlns:xs="http://www.w3.org/2001/XMLSchema"'
           ' oor:name="CalcAddIns" oor:package="org.openoffice.Office">',
           ' <node oor:name="AddInInfo">',
           f'  <node oor:name={quoteattr(functions.SERVICE)} oor:op="replace">',
           '   <node oor:name="AddInFunctions">']
    for method, display, category, _, description, args in functions.FUNCTIONS:
        out += [f'    <node oor:name="{method}" oor:op="replace">',
                "     " + prop("DisplayName", display),
                "     " + prop("Description", description),
                "     " + prop("Category", category, lang=False),
                "     " + prop("CompatibilityName", display),
                '     <node oor:name="Parameters">']
        for name, kind, text in args:
            shown = text + (" (optional)" if kind == "any" else "")
            out += [f'      <node oor:name="{name}" oor:op="replace">',
                    "       " + prop("DisplayName", name),
                    "       " + prop("Description", shown),
                    "      </node>"]
        out += ["     </node>", "    </node>"]
    out += ["   </node>", "  </node>", " </node>", "</oor:component-data>", ""]
    return "\n".join(out)


def unoidl_write(source, target):
    tool = shutil.which("unoidl-write") or os.path.join(
        OFFICE, "sdk", "bin", "unoidl-write")
    program = os.path.join(OFFICE, "program")
    subprocess.run([tool, os.path.join(program, "types.rdb"),
                    os.path.join(program, "types", "offapi.rdb"), source,
                    target], check=True, stdout=subprocess.DEVNULL)


def main(outdir, *trees):
    if not trees:
        sys.exit("usage: calc/pack.py OUTDIR [NAME=]TREE...")
    trees = [t.split("=", 1) if "=" in t else
             (os.path.basename(os.path.normpath(t)), t) for t in trees]
    settings = dict(line.rstrip("\n").split("=", 1) for line in
                    open(os.path.join(trees[0][1], "release.txt")))
    version = settings["version"]
    with tempfile.TemporaryDirectory() as stage:
        root = os.path.join(stage, "oxt")
        shutil.copytree(os.path.join(here, "extension"), root,
                        ignore=shutil.ignore_patterns("*.in", "__pycache__"))
        names = []
        for name, tree in trees:
            if name not in PLATFORMS:
                sys.exit(f"calc/pack.py: {tree}: no LibreOffice platform "
                         f"for {name}")
            found = [f for f in ("calarith_calc.so", "calarith_calc.dll")
                     if os.path.exists(os.path.join(tree, "lib", "calc", f))]
            if not found:
                sys.exit(f"calc/pack.py: {tree} holds no lib/calc/calarith_calc")
            os.makedirs(os.path.join(root, "native", name))
            shutil.copy(os.path.join(tree, "lib", "calc", found[0]),
                        os.path.join(root, "native", name, found[0]))
            names.append(name)
        description = open(os.path.join(here, "extension",
                                        "description.xml.in")).read()
        # The extension manager compares versions by their numbers alone.
        description = description.replace("@VERSION@", version.split("-")[0])
        description = description.replace(
            "@PLATFORMS@", ",".join(PLATFORMS[n] for n in sorted(names)))
        open(os.path.join(root, "description.xml"), "w").write(description)
        open(os.path.join(root, "CalcAddIns.xcu"), "w").write(xcu())
        source = os.path.join(stage, "XCalarith.idl")
        open(source, "w").write(idl())
        unoidl_write(source, os.path.join(root, "XCalarith.rdb"))
        shutil.copy(os.path.join(top, "LICENSE"), root)
        for path in [os.path.join(d, f) for d, _, fs in os.walk(root)
                     for f in fs]:
            os.chmod(path, 0o755 if path.endswith((".so", ".dll")) else 0o644)
        os.makedirs(outdir, exist_ok=True)
        path = os.path.join(outdir, f"calarith-calc-{version}.oxt")
        release_archive.flat(root, path, version)


if __name__ == "__main__":
    main(*sys.argv[1:])
