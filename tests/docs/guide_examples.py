#!/usr/bin/env python3
"""Runs the examples of the README and the user guide and compares what the program prints with
what they show, so that the documents cannot drift from the program.

An example is a fenced block whose info string is `example-linux` (commands after `$ `, run
natively) or `example-windows` (commands after `> `, as typed at a Command Prompt, run by
murik-convert.exe under Wine). The lines after a command are what it prints, standard output
and standard error together, in order; a last line `...` stands for any further lines. Each
block runs in a fresh copy of one small library, made here from the example patches:

    My Patches/Glass Bell.repatch, My Patches/Warm Pad.repatch
    Pads/Warm Pad.repatch, Pads/Soft/Round Bass.repatch
    Brightness Lead Version 2 A.repatch, Brightness Lead Version 2 B.repatch
    CON.repatch, Empty.repatch (no bytes at all)

    guide_examples.py linux|windows EXAMPLES_FOLDER DOCUMENT... -- COMMAND...
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

LIBRARY = {
    "My Patches/Glass Bell.repatch": "Glass Bell.repatch",
    "My Patches/Warm Pad.repatch": "Warm Pad.repatch",
    "Pads/Warm Pad.repatch": "Warm Pad.repatch",
    "Pads/Soft/Round Bass.repatch": "Round Bass.repatch",
    "Brightness Lead Version 2 A.repatch": "Bright Lead.repatch",
    "Brightness Lead Version 2 B.repatch": "Bright Lead.repatch",
    "CON.repatch": "Round Bass.repatch",
    "Empty.repatch": None,
}
PROMPTS = {"linux": "$ ", "windows": "> "}


def blocks(document, system):
    """The examples of one system in a Markdown document: (line number, lines) each."""
    found = []
    lines = open(document, encoding="utf-8").read().splitlines()
    at = 0
    while at < len(lines):
        fence = re.fullmatch(r"```example-(\w+)\s*", lines[at])
        at += 1
        if not fence:
            continue
        start = at
        while at < len(lines) and not lines[at].startswith("```"):
            at += 1
        if fence.group(1) == system:
            found.append((start, lines[start:at]))
        at += 1
    return found


def windows_arguments(line):
    """A Command Prompt line's arguments: quotes group, and are no part of any argument."""
    arguments, current, started, quoted = [], "", False, False
    for c in line:
        if c == " " and not quoted:
            if started:
                arguments.append(current)
            current, started = "", False
        elif c == '"':
            quoted, started = not quoted, True
        else:
            current, started = current + c, True
    if started:
        arguments.append(current)
    return arguments


def make_library(examples, folder):
    for path, example in LIBRARY.items():
        target = os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if example is None:
            open(target, "wb").close()
        else:
            shutil.copyfile(os.path.join(examples, example), target)


def run_block(system, examples, command, where, lines):
    prompt = PROMPTS[system]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        make_library(examples, folder)
        at = 0
        while at < len(lines):
            if not lines[at].startswith(prompt):
                problems.append(f"{where + at + 1}: a line before any command: {lines[at]}")
                break
            typed = lines[at][len(prompt):]
            at += 1
            expected = []
            while at < len(lines) and not lines[at].startswith(prompt):
                expected.append(lines[at])
                at += 1
            words = shlex.split(typed) if system == "linux" else windows_arguments(typed)
            if not words or words[0] != "murik-convert":
                problems.append(f"{where}: not a murik-convert command: {typed}")
                continue
            done = subprocess.run(command + words[1:], cwd=folder, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=120)
            printed = done.stdout.decode("utf-8", "replace").replace("\r\n", "\n").splitlines()
            if expected and expected[-1] == "...":
                expected, printed = expected[:-1], printed[:len(expected) - 1]
            if printed != expected:
                problems.append(f"{where}: {typed}\n  shown:\n    " + "\n    ".join(expected) +
                                "\n  printed:\n    " + "\n    ".join(printed))
    return problems


def main():
    if len(sys.argv) < 5 or "--" not in sys.argv or sys.argv[1] not in PROMPTS:
        sys.exit(__doc__)
    split = sys.argv.index("--")
    system, examples, documents, command = sys.argv[1], sys.argv[2], sys.argv[3:split], sys.argv[split + 1:]
    # the examples run elsewhere, so paths given relative to here are made whole
    command = [os.path.abspath(word) if os.path.exists(word) else word for word in command]
    problems, count = [], 0
    for document in documents:
        for start, lines in blocks(document, system):
            count += 1
            problems += run_block(system, examples, command, f"{os.path.basename(document)}:{start}", lines)
    if count == 0:
        problems.append(f"no example-{system} block in {', '.join(documents)}")
    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print(f"{count} {system} examples print what the documents show")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
