#!/usr/bin/env python3
"""Writes a library of patches in three levels of folders, as a musician's collection looks, and
prints what a whole run over it must give, as shell assignments:

    make_library.py FOLDER BANKS

FOLDER gets a few loose patches and a text file, then BANKS banks ("Bank 1", ...), each with
patches of its own and three sections (one named in Cyrillic), each with patches and an "Extra"
folder below. Every section also holds two pairs of names that collide (alike in their first
24 characters, and alike but for case), a broken patch (field 6 is no number), a patch with a step
out of range (field 35), and a patch named in Cyrillic. The patches are the example patches,
each written under many names; field k's value is on line 3k + 6.
"""

import os
import sys

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
TEMPLATES = ["Warm Pad", "Round Bass", "Glass Bell", "Bright Lead"]
SECTIONS = ["Leads", "Pads", "Басы"]
PER_FOLDER = {"top": 10, "bank": 100, "section": 94, "extra": 60}


def template(name):
    with open(os.path.join(EXAMPLES, name + ".repatch"), encoding="utf-8", newline="") as f:
        return f.read().split("\n")


def with_value(lines, field, value):
    changed = list(lines)
    changed[3 * field + 6 - 1] = value
    return changed


def write(folder, name, lines):
    with open(os.path.join(folder, name + ".repatch"), "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(lines))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_library.py FOLDER BANKS")
    root, banks = sys.argv[1], int(sys.argv[2])
    templates = [template(name) for name in TEMPLATES]
    broken = with_value(templates[1], 6, "abc")
    out_of_range = with_value(templates[2], 35, "9")
    counts = {"patches": 0, "failed": 0, "out_of_range": 0, "renamed": 0, "other": 0}

    def plain(folder, how_many, prefix):
        os.makedirs(folder, exist_ok=True)
        for i in range(how_many):
            write(folder, "%s %03d" % (prefix, i + 1), templates[i % len(templates)])
        counts["patches"] += how_many

    def section(folder):
        plain(folder, PER_FOLDER["section"], "Patch")
        # "Brightness Lead Vers (2).fxp" and "Warm Pad (2).fxp": sorted by their bytes, the
        # later name of each pair is the one renamed
        write(folder, "Brightness Lead Version 2 A", templates[3])
        write(folder, "Brightness Lead Version 2 B", templates[3])
        write(folder, "WARM PAD", templates[0])
        write(folder, "Warm Pad", templates[0])
        write(folder, "Broken", broken)
        write(folder, "Тёплый пэд", templates[0])
        write(folder, "Odd", out_of_range)
        counts["patches"] += 7
        counts["renamed"] += 2
        counts["failed"] += 1
        counts["out_of_range"] += 1
        plain(os.path.join(folder, "Extra"), PER_FOLDER["extra"], "Extra")

    plain(root, PER_FOLDER["top"], "Loose")
    with open(os.path.join(root, "read me.txt"), "w") as f:
        f.write("not a patch\n")
    counts["other"] += 1
    for bank in range(1, banks + 1):
        folder = os.path.join(root, "Bank %d" % bank)
        plain(folder, PER_FOLDER["bank"], "Bank %d" % bank)
        with open(os.path.join(folder, "cover.png"), "wb") as f:
            f.write(b"\x89PNG not really")
        counts["other"] += 1
        for name in SECTIONS:
            section(os.path.join(folder, name))
    for key, value in counts.items():
        print("library_%s=%d" % (key, value))


main()
