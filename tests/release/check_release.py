#!/usr/bin/env python3
"""The release archive as a Windows user unpacks it: what it holds, binaries without debug
sections, the program's manifest, and a guide that Notepad shows as written.

    check_release.py ARCHIVE OBJDUMP UNPACK_FOLDER

The archive is unpacked into UNPACK_FOLDER, where later tests load the DLL from it."""

import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
import zipfile
from pathlib import Path

EXAMPLES = ["Bright Lead.repatch", "Glass Bell.repatch", "Round Bass.repatch", "Warm Pad.repatch"]
LONG_PATHS = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}longPathAware"
RT_MANIFEST = 24

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def debug_sections(objdump, binary):
    headers = subprocess.run([objdump, "-h", str(binary)], check=True, capture_output=True, text=True).stdout
    return [line.split()[1] for line in headers.splitlines() if len(line.split()) > 1 and line.split()[1].startswith(".debug_")]


class PortableExecutable:
    """Just enough of a PE file to find one resource."""

    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        # PE32+: the data directories start 112 bytes into the optional header; resources are the third
        self.resources = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def offset(self, rva):
        for virtual_size, address, raw_size, raw_offset in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return raw_offset + rva - address
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def entries(self, directory):
        start = self.offset(self.resources) + directory
        named, numbered = struct.unpack_from("<12xHH", self.data, start)
        return [struct.unpack_from("<II", self.data, start + 16 + 8 * i) for i in range(named + numbered)]

    def resource(self, kind, number):
        if self.resources == 0:
            return None

        def child(directory, wanted):
            for name, target in self.entries(directory):
                if wanted is None or name == wanted:
                    return target & 0x7FFFFFFF
            return None

        by_kind = child(0, kind)
        by_number = child(by_kind, number) if by_kind is not None else None
        leaf = child(by_number, None) if by_number is not None else None
        if leaf is None:
            return None
        rva, size = struct.unpack_from("<II", self.data, self.offset(self.resources) + leaf)
        return self.data[self.offset(rva):self.offset(rva) + size]


def check_manifest(program):
    manifest = PortableExecutable(program.read_bytes()).resource(RT_MANIFEST, 1)
    check(manifest is not None, f"{program.name} holds no manifest")
    if manifest is None:
        return
    flags = [element.text for element in ElementTree.fromstring(manifest).iter(LONG_PATHS)]
    check(flags == ["true"], f"{program.name}'s manifest declares longPathAware {flags}, expected ['true']")


def check_guide(guide):
    data = guide.read_bytes()
    check(b"\n" in data and data.count(b"\r\n") == data.count(b"\n"), "User Guide.txt has line ends other than CRLF")
    check(data.count(b"\r") == data.count(b"\r\n"), "User Guide.txt has a lone CR")
    text = data.decode("utf-8")
    for mark in ["**", "```", "](", "|---", "\n#", "`"]:
        check(mark not in text, f"User Guide.txt still holds the Markdown mark {mark!r}")
    for needed in ['> murik-convert --out "Murik Presets" "My Patches"', "(Murik presets)", "Drag a folder",
                   "Murik_RE_Converter.dll"]:
        check(needed in text, f"User Guide.txt does not say {needed!r}")


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: check_release.py ARCHIVE OBJDUMP UNPACK_FOLDER")
    archive, objdump, unpack = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
    shutil.rmtree(unpack, ignore_errors=True)
    with zipfile.ZipFile(archive) as zipped:
        names = sorted(name for name in zipped.namelist() if not name.endswith("/"))
        zipped.extractall(unpack)
    top = archive.stem
    expected = sorted([f"{top}/Murik_RE_Converter.dll", f"{top}/murik-convert.exe", f"{top}/User Guide.txt"] +
                      [f"{top}/Examples/{name}" for name in EXAMPLES])
    check(names == expected, f"the archive holds {names}, expected {expected}")
    folder = unpack / top
    for binary in ["Murik_RE_Converter.dll", "murik-convert.exe"]:
        if (folder / binary).exists():
            sections = debug_sections(objdump, folder / binary)
            check(not sections, f"{binary} in the archive carries debug sections {sections}")
    if (folder / "murik-convert.exe").exists():
        check_manifest(folder / "murik-convert.exe")
    if (folder / "User Guide.txt").exists():
        check_guide(folder / "User Guide.txt")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"{archive.name}: {len(names)} files, no debug sections, long paths declared, a plain CRLF guide")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
