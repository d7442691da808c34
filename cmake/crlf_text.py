#!/usr/bin/env python3
"""A plain text file with Windows line ends, as Notepad and the setup's licence page show it.

    crlf_text.py INPUT OUTPUT"""

import sys
from pathlib import Path

if len(sys.argv) != 3:
    sys.exit("usage: crlf_text.py INPUT OUTPUT")
text = Path(sys.argv[1]).read_text(encoding="utf-8").replace("\r\n", "\n")
Path(sys.argv[2]).write_bytes(text.replace("\n", "\r\n").encode("utf-8"))
