#!/usr/bin/env python3
"""Third-party notices.txt of the release: for each library whose code is inside a released file,
the files it is in, its copyright lines and its licence text, as Debian's packages of the very
sources that are linked state them (/usr/share/doc/PACKAGE/copyright, machine-readable format).

    third_party_notices.py OUTPUT

Written with Windows line ends, as Notepad shows it. Which libraries are inside which file is the
table below; tests/release checks it against the symbols of the built files."""

import sys
from pathlib import Path

DOC = Path("/usr/share/doc")

# library, the released files it is linked into, Debian package, the Files patterns of the sources
# that are compiled in (header-only libraries: the headers included).
LIBRARIES = [
    ("libpng", ["Murik_RE_Converter.dll"], "libpng-dev", ["*"]),
    ("zlib", ["Murik_RE_Converter.dll"], "libz-mingw-w64-dev", ["*"]),
    ("CLI11", ["murik-convert.exe"], "libcli11-dev", ["*"]),
    ("nlohmann-json", ["murik-convert.exe"], "nlohmann-json3-dev",
     ["*", "include/nlohmann/detail/conversions/to_chars.hpp", "include/nlohmann/detail/output/serializer.hpp"]),
    # -static links the threads library of GCC's posix run-time into both
    ("mingw-w64 winpthreads", ["Murik_RE_Converter.dll", "murik-convert.exe"], "mingw-w64-x86-64-dev",
     ["mingw-w64-libraries/winpthreads/*", "mingw-w64-libraries/winpthreads/include/pthread.h"]),
]

HEADER = """Third-party notices

Murik RE Converter is Copyright (c) 2026 Tolvane, under the MIT licence (LICENSE.txt). The
released files also hold code of the libraries below, each under its own licence, given here
in full. The GCC run-time libraries linked in (libgcc, libstdc++) are covered by the GCC Runtime
Library Exception, which asks for no notice.
"""


def paragraphs(text):
    """The paragraphs of a machine-readable copyright file as lists of (field, lines)."""
    result = []
    for block in text.split("\n\n"):
        fields = []
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and fields:
                fields[-1][1].append("" if line.strip() == "." else line[1:].rstrip())
            elif ":" in line:
                name, value = line.split(":", 1)
                fields.append((name.strip(), [value.strip()] if value.strip() else []))
        if fields:
            result.append(fields)
    return result


def field(paragraph, name):
    for key, lines in paragraph:
        if key == name:
            return lines
    return None


def notice(package, patterns):
    """The copyright lines and licence texts of the paragraphs for patterns."""
    source = DOC / package / "copyright"
    found = paragraphs(source.read_text(encoding="utf-8"))
    texts = {field(p, "License")[0]: field(p, "License")[1:] for p in found
             if field(p, "Files") is None and field(p, "License") and len(field(p, "License")) > 1}
    parts = []
    for pattern in patterns:
        matches = [p for p in found if field(p, "Files") and pattern in " ".join(field(p, "Files")).split()]
        if not matches:
            sys.exit(f"third_party_notices: {source} has no Files: {pattern}")
        p = matches[0]
        licence = field(p, "License")
        text = licence[1:] if len(licence) > 1 else texts.get(licence[0])
        if text is None:
            sys.exit(f"third_party_notices: {source} has no text of the licence {licence[0]}")
        parts.append("Copyright " + "\n          ".join(line.strip() for line in field(p, "Copyright")) +
                     f"\nLicence: {licence[0]}\n\n" + "\n".join(line.strip() if not line.strip() else line for line in text))
    return "\n\n".join(parts)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: third_party_notices.py OUTPUT")
    sections = [HEADER]
    for name, files, package, patterns in LIBRARIES:
        title = f"{name}, in {' and '.join(files)}"
        sections.append(f"{'=' * len(title)}\n{title}\n{'=' * len(title)}\n\n{notice(package, patterns)}\n")
    text = "\n".join(sections)
    Path(sys.argv[1]).write_bytes(text.replace("\n", "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
