#!/usr/bin/env python3
"""The user guide as a Windows user opens it: plain text with CRLF line ends, made from the
Markdown of docs/user-guide.md, so that only one guide is ever written.

    guide_text.py user-guide.md "User Guide.txt"

Handles what the guide uses: headings, paragraphs, lists, code blocks, tables, `code`,
**bold** and [links](target)."""

import re
import sys
import textwrap

WIDTH = 96


def code(match):
    # a name with a space reads as one only in quotes, as it is typed at a prompt
    span = match.group(1)
    return f'"{span}"' if " " in span and '"' not in span else span


def inline(text):
    text = re.sub(r"\[([^\]]+)\]\(([^)]+)\)", r"\1", text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"\1", text)
    return re.sub(r"`([^`]+)`", code, text)


def heading(line):
    level = len(line) - len(line.lstrip("#"))
    title = inline(line[level:].strip())
    if level == 1:
        return ["=" * len(title), title, "=" * len(title)]
    return [title, ("=" if level == 2 else "-") * len(title)]


def table(rows):
    cells = [[inline(cell.strip()) for cell in row.strip().strip("|").split("|")] for row in rows]
    rule = [all(re.fullmatch(r":?-+:?", cell) for cell in row) for row in cells]
    first = max(len(row[0]) for row, is_rule in zip(cells, rule) if not is_rule)
    lines = []
    for row, is_rule in zip(cells, rule):
        if is_rule:
            lines.append("-" * WIDTH)
            continue
        rest = textwrap.wrap(" - ".join(row[1:]), WIDTH - first - 2) or [""]
        lines.append(row[0].ljust(first) + "  " + rest[0])
        lines += [" " * (first + 2) + more for more in rest[1:]]
    return [line.rstrip() for line in lines]


def convert(markdown):
    out = []
    lines = markdown.splitlines()
    at = 0
    while at < len(lines):
        line = lines[at]
        if line.startswith("```"):
            at += 1
            while at < len(lines) and not lines[at].startswith("```"):
                out.append("    " + lines[at])
                at += 1
        elif line.startswith("#"):
            out += heading(line)
        elif line.startswith("|"):
            rows = []
            while at < len(lines) and lines[at].startswith("|"):
                rows.append(lines[at])
                at += 1
            out += table(rows)
            continue
        else:
            out.append(inline(line).rstrip())
        at += 1
    return "\r\n".join(out).rstrip() + "\r\n"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: guide_text.py user-guide.md OUTPUT.txt")
    with open(sys.argv[1], encoding="utf-8") as source:
        text = convert(source.read())
    with open(sys.argv[2], "w", encoding="utf-8", newline="") as target:
        target.write(text)


if __name__ == "__main__":
    main()
