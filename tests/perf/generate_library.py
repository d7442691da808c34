#!/usr/bin/env python3
"""Writes a library of patches for the speed benchmark:

    generate_library.py tree FOLDER [PATCHES]   10 banks of 10 sections, PATCHES spread evenly
                                                over the 100 sections (default 2,000)
    generate_library.py flat FOLDER [PATCHES]   PATCHES in FOLDER itself (default 20,000)

Every patch is one of the example patches with its numbers varied (each value between 0 and 1
scaled towards 0 by a step of its own), so no two neighbours hold the same bytes and every one
converts. It prints how many patches it wrote.
"""

import os
import sys

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
TEMPLATES = ["Warm Pad", "Round Bass", "Glass Bell", "Bright Lead"]
BANKS = 10
SECTIONS = 10
VARIANTS = 64  # texts per example, taken in turn: enough to differ, few enough to make quickly


def varied(lines, variant):
    """The patch with each fractional value scaled by a factor of this variant and line."""
    changed = []
    for number, line in enumerate(lines):
        if line.startswith("0.") and line[2:].isdigit():
            factor = 1.0 - ((variant * 7 + number) % VARIANTS) / (2.0 * VARIANTS)
            line = "%.6f" % (float(line) * factor)
        changed.append(line)
    return "\n".join(changed).encode("utf-8")


def patch_texts():
    texts = []
    for name in TEMPLATES:
        with open(os.path.join(EXAMPLES, name + ".repatch"), encoding="utf-8", newline="") as f:
            lines = f.read().split("\n")
        texts.extend(varied(lines, variant) for variant in range(VARIANTS))
    # neighbours come from different examples
    return [texts[(i % len(TEMPLATES)) * VARIANTS + i // len(TEMPLATES)] for i in range(len(texts))]


def write_patches(folder, names, texts, first):
    os.makedirs(folder, exist_ok=True)
    for i, name in enumerate(names):
        with open(os.path.join(folder, name + ".repatch"), "wb") as f:
            f.write(texts[(first + i) % len(texts)])


def tree(root, patches, texts):
    sections = BANKS * SECTIONS
    written = 0
    for index in range(sections):
        # the first sections take one more each when PATCHES does not divide evenly
        count = patches // sections + (1 if index < patches % sections else 0)
        bank, section = divmod(index, SECTIONS)
        folder = os.path.join(root, "Bank %02d" % (bank + 1), "Section %02d" % (section + 1))
        write_patches(folder, ["Patch %04d" % (written + i + 1) for i in range(count)], texts, written)
        written += count
    return written


def flat(root, patches, texts):
    write_patches(root, ["Patch %05d" % (i + 1) for i in range(patches)], texts, 0)
    return patches


def main():
    shapes = {"tree": (tree, 2000), "flat": (flat, 20000)}
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in shapes:
        sys.exit("usage: generate_library.py tree|flat FOLDER [PATCHES]")
    make, default = shapes[sys.argv[1]]
    patches = int(sys.argv[3]) if len(sys.argv) == 4 else default
    print(make(sys.argv[2], patches, patch_texts()))


if __name__ == "__main__":
    main()
