#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws bench/results.svg from the tables of bench/RESULTS.md: the
functions against their peers, and the whole arrays in ns per day.

    bench/chart.py [RESULTS.md [results.svg]]

For each function, its time over its peer's on each platform (x86-64,
i686, the 32-bit DLL under Wine) as a bar, the goal as a line across the
bar (below the line is met), and where a floor row was measured (the
least the function's contract costs), that floor's time over the same
peer as a dot.  The numbers are those of the tables, so
the chart shows what the text says.  Needs Debian's python3-matplotlib.
"""
import os
import re
import sys

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "RESULTS.md")
target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "results.svg")

# Sections of RESULTS.md whose tables are read, and the platform each is.
platforms = {
    "## x86-64": "x86-64",
    "## i686 (g++ -m32)": "i686",
    "## The 32-bit DLL under Wine": "DLL (Wine)",
}
# label, group, range (None: any), peer, {platform: goal}, floor row
functions = [
    ("to day number G", "to_jdn_gregorian", "wide", "chrono_ok",
     {"x86-64": 1.05, "i686": 1.6, "DLL (Wine)": 1.05}, None),
    ("from day number G", "from_jdn_gregorian", "wide", "chrono",
     {"x86-64": 1.1, "i686": 1.25, "DLL (Wine)": 1.2}, None),
    ("to day number J", "to_jdn_julian", "wide", "hinnant_julian_ok",
     {"x86-64": 0.75}, None),
    ("from day number J", "from_jdn_julian", "wide", "hinnant_julian",
     {"x86-64": 0.65}, None),
    ("mixed G/J to", "to_jdn_mixed", "wide", "single_letter",
     {"x86-64": 1.3}, None),
    ("mixed G/J from", "from_jdn_mixed", "wide", "single_letter",
     {"x86-64": 1.3}, None),
    ("selvine from", "from_jdn_selvine", "wide", "chrono_selvine",
     {"x86-64": 1.0}, None),
    ("selvine valid", "selvine_valid", "wide", "chrono_style",
     {"x86-64": 1.1}, "calarith_floor"),
    ("weekday", "weekday", "wide", "chrono", {}, None),
    ("days elapsed", "elapsed", "wide", "chrono_ok", {"x86-64": 1.1},
     "calarith_two_conversions"),
    ("parse text", "parse", "modern", "strptime", {"x86-64": 0.35}, None),
    ("group digits", "group", "modern", "snprintf", {"x86-64": 0.2},
     "calarith_floor"),
]


def tables(text):
    """{platform: {(group, range, contender): ns}} from the Markdown."""
    out, platform = {}, None
    for line in text.splitlines():
        if line.startswith("## "):
            platform = platforms.get(line.strip())
            continue
        if platform is None or not line.startswith("|"):
            continue
        cells = [c.strip() for c in line.strip("|").split("|")]
        try:
            if len(cells) == 5:  # group | range | contender | ns | ratio
                key, ns = (cells[0], cells[1], cells[2]), float(cells[3])
            elif len(cells) == 4:  # group | contender | ns | ratio
                key, ns = (cells[0], None, cells[1]), float(cells[2])
            else:
                continue
        except ValueError:
            continue  # a header or a table of another kind
        out.setdefault(platform, {})[key] = ns
    return out


def ns_of(table, group, rng, contender):
    for key in ((group, rng, contender), (group, None, contender)):
        if key in table:
            return table[key]
    return None


# The whole arrays: ns per day of each level, the loops and the floor,
# with the goals of the vector levels.
arrays_section = "## Whole arrays (x86-64)"
array_bars = [("G from", "array_from_jdn", "G"), ("J from", "array_from_jdn", "J"),
              ("G to", "array_to_jdn", "G"), ("J to", "array_to_jdn", "J")]
array_contenders = ["calarith_avx512", "calarith_avx2", "calarith_scalar",
                    "single_loop", "floor_copy"]
array_goals = {("array_from_jdn", "calarith_avx2"): 0.5,
               ("array_from_jdn", "calarith_avx512"): 0.3,
               ("array_to_jdn", "calarith_avx2"): 0.7}


def array_table(text):
    """{(group, calendar, contender): ns per day} of the arrays section."""
    out, inside = {}, False
    for line in text.splitlines():
        if line.startswith("## "):
            inside = line.strip() == arrays_section
            continue
        cells = [c.strip() for c in line.strip("|").split("|")]
        if inside and line.startswith("|") and len(cells) == 6:
            try:
                out[(cells[0], cells[1], cells[2])] = float(cells[3])
            except ValueError:
                pass
    return out


text = open(source, encoding="utf-8").read()
measured = tables(text)
names = list(platforms.values())
width = 0.8 / len(names)
plt.rcParams["svg.hashsalt"] = "calarith"  # the same file for the same data
fig, (ax, ax2) = plt.subplots(2, 1, figsize=(11, 9.6))
floor_shown = False
for p, platform in enumerate(names):
    table = measured.get(platform, {})
    for f, (label, group, rng, peer, goals, floor) in enumerate(functions):
        ours = ns_of(table, group, rng, "calarith")
        theirs = ns_of(table, group, rng, peer)
        if ours is None or not theirs:
            continue
        x = f + (p - (len(names) - 1) / 2) * width
        ratio = ours / theirs
        goal = goals.get(platform)
        met = goal is None or ratio <= goal
        ax.bar(x, ratio, width * 0.9, color=f"C{p}",
               hatch=None if met else "//", edgecolor="white",
               label=platform if f == 0 else None)
        if goal is not None:
            ax.plot([x - width / 2, x + width / 2], [goal, goal], color="black",
                    linewidth=1.5)
        least = ns_of(table, group, rng, floor) if floor else None
        if least is not None:
            ax.plot(x, least / theirs, "o", color="black", markersize=4,
                    label=None if floor_shown else "floor: the contract alone")
            floor_shown = True
ax.axhline(1.0, color="grey", linewidth=0.8, linestyle=":")
ax.set_xticks(range(len(functions)))
ax.set_xticklabels([f[0] for f in functions], rotation=30, ha="right")
ax.set_ylabel("time over the peer's (lower is faster)")
ax.set_title("calarith against its peers: bars measured, black lines the "
             "goals, hatched bars miss them, dots the floors")
ax.legend(loc="upper left")

arrays = array_table(text)
step = 0.8 / len(array_contenders)
for c, contender in enumerate(array_contenders):
    for b, (label, group, cal) in enumerate(array_bars):
        ns = arrays.get((group, cal, contender))
        if ns is None:
            continue
        x = b + (c - (len(array_contenders) - 1) / 2) * step
        goal = array_goals.get((group, contender))
        ax2.bar(x, ns, step * 0.9, color=f"C{c + 3}",
                hatch=None if goal is None or ns <= goal else "//",
                edgecolor="white", label=contender if b == 0 else None)
        if goal is not None:
            ax2.plot([x - step / 2, x + step / 2], [goal, goal],
                     color="black", linewidth=1.5)
ax2.set_xticks(range(len(array_bars)))
ax2.set_xticklabels([b[0] for b in array_bars])
ax2.set_ylabel("ns per day, a million days")
ax2.set_title("whole arrays, x86-64: each level, the single-date loop and "
              "the copy floor; black lines the goals")
ax2.legend(loc="upper left")
fig.tight_layout()
fig.savefig(target, metadata={"Date": None})
print(f"wrote {target}")
