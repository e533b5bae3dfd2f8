#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The documentation site, generated from the files that hold its text:

    build.py --wasm CALARITH_WASM --out FOLDER

- the header include/calarith.h, the reference manual: its overview, and
  a page for each function with the function's contract as the header
  words it, the examples of docs/site/examples.md for each host beside it;
- the guides (docs/*.md), the READMEs of the tool and the packages, the
  benchmark results with their chart, the changelog;
- the manual pages, through mandoc where it is installed;
- "Try it", a page that runs the WebAssembly module: the package's
  interface (js/src/api.js) and the module, embedded in one classic
  script, so that the page works from file:// as from a server.

Every page, style and script is in FOLDER; nothing is fetched from
elsewhere, and the same sources give the same bytes.  Links between the
sources become links between the pages; a link to a file of the
repository that has no page becomes its text.
"""
import argparse
import base64
import html
import os
import re
import shutil
import subprocess
import sys

import markdown

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))

# The Markdown sources and their pages: (source, page, title, nav group).
PAGES = [
    ("README.md", "index.html", "calarith", "Start"),
    ("docs/hosts.md", "hosts.html", "Calling calarith from a host", "Guides"),
    ("tools/README.md", "tool.html", "The calarith tool", "Hosts"),
    ("python/README.md", "python.html", "Python", "Hosts"),
    ("dotnet/README.md", "dotnet.html", ".NET", "Hosts"),
    ("js/README.md", "javascript.html", "JavaScript", "Hosts"),
    ("sql/postgresql/README.md", "postgresql.html", "PostgreSQL", "Hosts"),
    ("sql/sqlite/README.md", "sqlite.html", "SQLite", "Hosts"),
    ("calc/README.md", "calc.html", "LibreOffice Calc", "Hosts"),
    ("docs/building.md", "building.html", "Building", "Guides"),
    ("docs/developing.md", "developing.html", "Developing", "Guides"),
    ("docs/releasing.md", "releasing.html", "Releasing", "Guides"),
    ("bench/RESULTS.md", "benchmarks.html", "Benchmarks", "Guides"),
    ("bench/README.md", "bench.html", "Running the benchmarks", "Guides"),
    ("CHANGELOG.md", "changelog.html", "Changelog", "Guides"),
]
# Files that are pages of the site by other means, and files copied as they
# are.
OTHER_TARGETS = {
    "include/calarith.h": "manual.html",
    "docs/man/calarith.1.in": "man-calarith.1.html",
    "docs/man/calarith.3.in": "man-calarith.3.html",
}
COPIED = {"bench/results.svg": "results.svg",
          "calc/sample.fods": "calarith-sample.fods"}
HOSTS = ["C", "C#", "VBA", "Pascal", "Python", "SQL", "SQLite", "Calc", "JavaScript",
         "Tool"]


def read(path):
    with open(os.path.join(TOP, path), encoding="utf-8") as f:
        return f.read()


def version():
    header = read("include/calarith.h")
    parts = [re.search(rf"^#define CALARITH_VERSION_{p} (\d+)$", header, re.M).group(1)
             for p in ("MAJOR", "MINOR", "PATCH")]
    suffix = re.search(r'^#define CALARITH_VERSION_SUFFIX "(.*)"$', header, re.M).group(1)
    return ".".join(parts) + suffix


# ---- The header -------------------------------------------------------------

def comment_text(comment):
    """A /* ... */ comment's text, its frame of ' * ' taken off."""
    body = comment[2:-2]
    lines = body.split("\n")
    out = []
    for line in lines:
        line = re.sub(r"^ ?\* ?", "", line.rstrip()) if line.strip().startswith("*") else line.strip()
        out.append(line)
    return "\n".join(out).strip("\n")


def header_functions():
    """The header's overview, and its functions in order: (name, section,
    section text, contract, declaration)."""
    header = read("include/calarith.h")
    tokens = re.finditer(r"/\*.*?\*/|^CALARITH_API[^;]*;", header, re.S | re.M)
    overview = None
    section, section_text = "", ""
    last_comment = None
    functions = []
    for m in tokens:
        text = m.group(0)
        if text.startswith("/*"):
            body = comment_text(text)
            if overview is None:
                overview = body
                continue
            heading = re.match(r"-+ (.*?) -+\s*(.*)$", body, re.S)
            if heading:
                section = heading.group(1)
                section_text = heading.group(2).strip()
                last_comment = None
            else:
                last_comment = (body, m.end())
            continue
        name = re.search(r"CALARITH_CALL\s+(\w+)\s*\(", text).group(1)
        declaration = re.sub(r"\s+", " ", text.replace("CALARITH_API ", "").replace("CALARITH_CALL ", ""))
        declaration = declaration.replace("( ", "(")
        between = header[last_comment[1]:m.start()] if last_comment else ""
        contract = last_comment[0] if last_comment and not between.strip().startswith("#") else ""
        functions.append((name, section, section_text, contract, declaration))
        last_comment = None
    return overview, functions


def examples():
    """docs/site/examples.md: {function: [(host, language, code)]}."""
    text = read("docs/site/examples.md")
    found = {}
    for part in re.split(r"^## ", text, flags=re.M)[1:]:
        name, _, body = part.partition("\n")
        blocks = re.findall(r"^### (.+?)\n```(\w+)\n(.*?)^```", body, re.M | re.S)
        found[name.strip()] = [(h.strip(), lang, code) for h, lang, code in blocks]
    return found


# ---- Pages --------------------------------------------------------------------

def nav(functions, current):
    groups = {}
    for _, page, title, group in PAGES:
        groups.setdefault(group, []).append((page, title))
    groups["Start"].append(("try.html", "Try it"))
    groups["Start"].append(("manual.html", "The manual"))
    groups["Guides"].append(("man-calarith.1.html", "calarith(1)"))
    groups["Guides"].append(("man-calarith.3.html", "calarith(3)"))
    groups["Functions"] = [(f"function-{name}.html", name) for name, *_ in functions]
    out = ['<nav class="site" id="contents" aria-label="Site">',
           '<p class="brand"><a href="index.html">calarith</a></p>',
           '<form class="search" role="search" onsubmit="return false">'
           '<input type="search" id="search" placeholder="Search" aria-label="Search the site" autocomplete="off">'
           '<ul id="search-results" aria-live="polite"></ul></form>']
    for group in ("Start", "Functions", "Hosts", "Guides"):
        out.append(f"<h2>{group}</h2><ul>")
        for page, title in groups[group]:
            mark = ' aria-current="page"' if page == current else ""
            code = group == "Functions"
            label = f"<code>{html.escape(title)}</code>" if code else html.escape(title)
            out.append(f'<li><a href="{page}"{mark}>{label}</a></li>')
        out.append("</ul>")
    out.append("</nav>")
    return "\n".join(out)


def page(title, body, functions, current, scripts=()):
    tags = "".join(f'<script src="{s}"></script>\n' for s in (*scripts, "search.js"))
    return f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{html.escape(title)} · calarith {VERSION}</title>
<link rel="stylesheet" href="site.css">
</head>
<body>
<header class="bar"><a class="brand" href="index.html">calarith</a> <a href="#contents">Contents and search</a></header>
<main>
{body}
</main>
{nav(functions, current)}
{tags}</body>
</html>
"""


def link_targets():
    targets = {source: page for source, page, _, _ in PAGES}
    targets.update(OTHER_TARGETS)
    targets.update(COPIED)
    return targets


def relink(body, source):
    """Links of a page made from source: to the pages of their targets; a
    link to a file without a page becomes its text."""
    targets = link_targets()
    base = os.path.dirname(source)

    def fix(m):
        href, inner = html.unescape(m.group(1)), m.group(2)
        if re.match(r"^[a-z]+:", href) or href.startswith("#"):
            return m.group(0)
        path, _, anchor = href.partition("#")
        target = os.path.normpath(os.path.join(base, path)) if path else source
        if target in targets:
            new = targets[target] + (f"#{anchor}" if anchor else "")
            return f'<a href="{html.escape(new)}">{inner}</a>'
        return inner

    body = re.sub(r'<a href="([^"]*)">(.*?)</a>', fix, body, flags=re.S)

    def fix_image(m):
        src = os.path.normpath(os.path.join(base, html.unescape(m.group(1))))
        return f'src="{targets[src]}"' if src in targets else m.group(0)

    return re.sub(r'src="([^"]*)"', fix_image, body)


def render_markdown(text):
    text = re.sub(r"<!--.*?-->\n?", "", text, flags=re.S)
    md = markdown.Markdown(extensions=["tables", "fenced_code", "toc"],
                           extension_configs={"toc": {"permalink": False}})
    return md.convert(text)


def code_block(language, code):
    return (f'<pre><code class="language-{language}">{html.escape(code.rstrip())}'
            f"</code></pre>")


def function_page(function, host_examples):
    name, section, section_text, contract, declaration = function
    out = [f"<h1><code>{name}</code></h1>",
           f'<p class="section">{html.escape(section)} · '
           f'<a href="manual.html">the manual</a> · '
           f'<a href="man-calarith.3.html">calarith(3)</a></p>',
           code_block("c", declaration),
           "<h2 id=\"contract\">Contract</h2>",
           f'<pre class="contract">{html.escape(contract)}</pre>']
    if section_text:
        out.append(f"<h2 id=\"section\">{html.escape(section)}</h2>")
        out.append(f'<pre class="contract">{html.escape(section_text)}</pre>')
    if host_examples:
        out.append('<h2 id="examples">Examples</h2>')
        by_host = {host: (lang, code) for host, lang, code in host_examples}
        for host in HOSTS:
            if host in by_host:
                lang, code = by_host[host]
                anchor = "host-" + host.lower().replace("#", "sharp")
                out.append(f'<h3 id="{anchor}">{html.escape(host)}</h3>')
                out.append(code_block(lang, code))
        out.append('<p>C, C#, VBA and Pascal call the function with the '
                   'declarations of <a href="hosts.html">the host guide</a>; '
                   'the other hosts have it in their own idiom.</p>')
    return "\n".join(out)


def manual_page(overview, functions):
    rows = "\n".join(
        f'<tr><td><a href="function-{name}.html"><code>{name}</code></a></td>'
        f"<td>{html.escape(section)}</td></tr>"
        for name, section, *_ in functions)
    return (f"<h1>The manual</h1>\n<p>The header <code>calarith.h</code> is the "
            f"library's reference manual; this is its overview, and a page for each "
            f"function holds that function's part.</p>\n"
            f'<pre class="contract">{html.escape(overview)}</pre>\n'
            f'<h2 id="functions">The functions</h2>\n<table>\n'
            f"<thead><tr><th>function</th><th>part</th></tr></thead>\n<tbody>\n{rows}\n"
            f"</tbody></table>")


def man_page(source):
    text = read(source).replace("@CALARITH_VERSION@", VERSION)
    name = os.path.basename(source)[: -len(".in")]
    mandoc = shutil.which("mandoc")
    if mandoc is None:
        return (f"<h1>{name}</h1>\n<p>This page is made with mandoc, which was not "
                f"installed where the site was built; <code>man {name.split('.')[0]}</code> "
                f"shows it.</p>")
    out = subprocess.run([mandoc, "-T", "html", "-O", "fragment"], input=text,
                         capture_output=True, text=True, check=True).stdout
    # Cross references to the other page of the pair.
    out = re.sub(r'<a class="Xr" href="[^"]*">', '<a class="Xr">', out)
    out = out.replace('<b class="Xr">calarith(1)</b>', '<a href="man-calarith.1.html">calarith(1)</a>')
    return f"<h1>{name}</h1>\n" + out


def web_script(wasm_path):
    """The interface and the module, in one classic script that sets
    window.calarith to the promise of the interface."""
    api = read("js/src/api.js")
    if api.count("export ") != 1 or "export async function start" not in api:
        sys.exit("build.py: js/src/api.js must export start alone")
    api = api.replace("export async function start", "async function start")
    with open(wasm_path, "rb") as f:
        module = base64.b64encode(f.read()).decode()
    return (f"// SPDX-License-Identifier: MIT\n"
            f"// calarith {VERSION}: the npm package's interface and its WebAssembly module,\n"
            f"// as one script for pages that may be opened from file://.\n"
            f"(function () {{\n\"use strict\";\n{api}\n"
            f"const module = \"{module}\";\n"
            f"const bytes = Uint8Array.from(atob(module), (c) => c.charCodeAt(0));\n"
            f"window.calarith = start(bytes);\n}})();\n")


def search_index(pages):
    """search-index.js: each page's title and text, for search.js to
    search in the browser (a classic script, so that it loads from
    file:// too)."""
    entries = []
    for name, title, text in pages:
        words = re.sub(r"<(script|style)\b.*?</\1>", " ", text, flags=re.S)
        words = html.unescape(re.sub(r"<[^>]+>", " ", words))
        words = re.sub(r"\s+", " ", words).strip()
        entries.append({"page": name, "title": title, "text": words})
    import json
    return ("// SPDX-License-Identifier: MIT\n// The site's search index, made with the site.\n"
            "window.calarithSearchIndex = " + json.dumps(entries, ensure_ascii=False, separators=(",", ":")) + ";\n")


def write(out, name, text):
    with open(os.path.join(out, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--wasm", required=True, help="the built calarith.wasm")
    parser.add_argument("--out", required=True, help="the site's folder (made afresh)")
    args = parser.parse_args()
    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)

    overview, functions = header_functions()
    all_examples = examples()
    names = [f[0] for f in functions]
    unknown = sorted(set(all_examples) - set(names))
    if unknown:
        sys.exit(f"build.py: examples of functions the header does not declare: {unknown}")
    searched = []  # (page, title, body) of every page, for the search
    for source, name, title, _ in PAGES:
        body = relink(render_markdown(read(source)), source)
        searched.append((name, title, body))
        write(out, name, page(title, body, functions, name))
    body = manual_page(overview, functions)
    searched.append(("manual.html", "The manual", body))
    write(out, "manual.html", page("The manual", body, functions, "manual.html"))
    for function in functions:
        name = function[0]
        body = function_page(function, all_examples.get(name, []))
        searched.append((f"function-{name}.html", name, body))
        write(out, f"function-{name}.html", page(name, body, functions, f"function-{name}.html"))
    for source, name in OTHER_TARGETS.items():
        if name.startswith("man-"):
            body = man_page(source)
            searched.append((name, name[4:-5], body))
            write(out, name, page(name[4:-5], body, functions, name))
    write(out, "search-index.js", search_index(searched))
    write(out, "try.html", page("Try it", read("docs/site/try.html"), functions, "try.html",
                                scripts=("calarith-web.js", "try.js")))
    write(out, "calarith-web.js", web_script(args.wasm))
    for source in ("docs/site/try.js", "docs/site/site.css", "docs/site/search.js"):
        shutil.copyfile(os.path.join(TOP, source), os.path.join(out, os.path.basename(source)))
    for source, name in COPIED.items():
        shutil.copyfile(os.path.join(TOP, source), os.path.join(out, name))
    print(out)


VERSION = version()

if __name__ == "__main__":
    main()
