#!/usr/bin/env python3
"""The release archive as a Windows user unpacks it: what it holds, binaries without debug
sections, the program's manifest, their version information, a guide, a licence and third-party
notices that Notepad shows as written, the notices naming exactly the libraries linked in.

    check_release.py ARCHIVE OBJDUMP UNPACK_FOLDER VERSION NM BUILD_FOLDER

BUILD_FOLDER holds the unstripped DLL and program, whose symbols tell which libraries are inside.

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
RT_VERSION = 16
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD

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


def version_blocks(data, offset=0, end=None):
    """The blocks of a VS_VERSIONINFO tree as (key, value bytes, is text, children)."""
    end = len(data) if end is None else end
    blocks = []
    while offset + 6 <= end:
        length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
        if length == 0:
            break
        key_end = offset + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if is_text else value_length
        value = data[value_start:value_start + value_size]
        children_start = (value_start + value_size + 3) & ~3
        blocks.append((key, value, is_text, version_blocks(data, children_start, offset + length)))
        offset = (offset + length + 3) & ~3
    return blocks


def version_information(data):
    resource = PortableExecutable(data).resource(RT_VERSION, 1)
    if resource is None:
        return None, {}
    (_, fixed, _, children), = version_blocks(resource)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", fixed)
    numbers = (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF) if signature == FIXED_FILE_INFO_SIGNATURE else None
    strings = {}
    for key, _, _, tables in children:
        if key == "StringFileInfo":
            for _, _, _, entries in tables:
                for name, value, _, _ in entries:
                    strings[name] = value.decode("utf-16-le").rstrip("\0")
    return numbers, strings


def check_manifest(program):
    manifest = PortableExecutable(program.read_bytes()).resource(RT_MANIFEST, 1)
    check(manifest is not None, f"{program.name} holds no manifest")
    if manifest is None:
        return
    flags = [element.text for element in ElementTree.fromstring(manifest).iter(LONG_PATHS)]
    check(flags == ["true"], f"{program.name}'s manifest declares longPathAware {flags}, expected ['true']")


def windows_text(path):
    data = path.read_bytes()
    check(b"\n" in data and data.count(b"\r\n") == data.count(b"\n"), f"{path.name} has line ends other than CRLF")
    check(data.count(b"\r") == data.count(b"\r\n"), f"{path.name} has a lone CR")
    return data.decode("utf-8")


def check_guide(guide):
    text = windows_text(guide)
    for mark in ["**", "```", "](", "|---", "\n#", "`"]:
        check(mark not in text, f"User Guide.txt still holds the Markdown mark {mark!r}")
    for needed in ['> murik-convert --out "Murik Presets" "My Patches"', "(Murik presets)", "Drag a folder",
                   "Murik_RE_Converter.dll"]:
        check(needed in text, f"User Guide.txt does not say {needed!r}")


def check_licence(licence):
    text = windows_text(licence)
    check(text.startswith("MIT License\r\n\r\nCopyright (c) 2026 Tolvane\r\n"),
          f"LICENSE.txt does not begin as the MIT licence of Tolvane: {text[:60]!r}")


# The symbols that tell a library is linked in, and the released files it must then be named for.
LIBRARY_SYMBOLS = {"libpng": " png_read_info", "zlib": " inflateInit2_", "CLI11": "CLI3App",
                   "nlohmann-json": "nlohmann", "mingw-w64 winpthreads": " pthread_mutex_lock"}
RELEASED = ["Murik_RE_Converter.dll", "murik-convert.exe"]


def linked_libraries(nm, build):
    """library -> the released files whose (unstripped) symbols hold it."""
    inside = {}
    for binary in RELEASED:
        symbols = subprocess.run([nm, "-C", "--defined-only", str(build / binary)], check=True, capture_output=True,
                                 text=True).stdout
        symbols += subprocess.run([nm, "--defined-only", str(build / binary)], check=True, capture_output=True,
                                  text=True).stdout
        for library, symbol in LIBRARY_SYMBOLS.items():
            if symbol in symbols:
                inside.setdefault(library, []).append(binary)
    return inside


def check_notices(notices, nm, build):
    text = windows_text(notices).replace("\r\n", "\n")
    named = {}
    for line in text.splitlines():
        if ", in " in line and not line.startswith(" "):
            library, files = line.split(", in ", 1)
            named[library] = files.split(" and ")
    check(named == linked_libraries(nm, build),
          f"Third-party notices.txt names {named}, but the files link {linked_libraries(nm, build)}")
    for needed in ["Copyright 1995-2022 The PNG Reference Library Authors", "Jean-loup Gailly and Mark Adler",
                   "University of Cincinnati", "Niels Lohmann", "mingw-w64 project",
                   "Permission is hereby granted, free of charge"]:
        check(needed in text, f"Third-party notices.txt does not say {needed!r}")


def check_version_resources(folder, version):
    for binary in RELEASED:
        numbers, strings = version_information((folder / binary).read_bytes())
        expected = tuple(int(part) for part in version.split(".")) + (0,)
        check(numbers == expected, f"{binary}'s file version is {numbers}, expected {expected}")
        for name, value in [("ProductName", "Murik RE Converter"), ("ProductVersion", version),
                            ("FileVersion", version), ("CompanyName", "Tolvane"),
                            ("LegalCopyright", "Copyright (c) 2026 Tolvane"), ("OriginalFilename", binary)]:
            check(strings.get(name) == value, f"{binary}'s {name} is {strings.get(name)!r}, expected {value!r}")
        check(bool(strings.get("FileDescription")), f"{binary} has no FileDescription")


def main():
    if len(sys.argv) != 7:
        sys.exit("usage: check_release.py ARCHIVE OBJDUMP UNPACK_FOLDER VERSION NM BUILD_FOLDER")
    archive, objdump, unpack = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
    version, nm, build = sys.argv[4], sys.argv[5], Path(sys.argv[6])
    shutil.rmtree(unpack, ignore_errors=True)
    with zipfile.ZipFile(archive) as zipped:
        names = sorted(name for name in zipped.namelist() if not name.endswith("/"))
        zipped.extractall(unpack)
    top = archive.stem
    expected = sorted([f"{top}/Murik_RE_Converter.dll", f"{top}/murik-convert.exe", f"{top}/User Guide.txt",
                       f"{top}/LICENSE.txt", f"{top}/Third-party notices.txt"] +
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
    if (folder / "LICENSE.txt").exists():
        check_licence(folder / "LICENSE.txt")
    if (folder / "Third-party notices.txt").exists():
        check_notices(folder / "Third-party notices.txt", nm, build)
    if all((folder / binary).exists() for binary in RELEASED):
        check_version_resources(folder, version)
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"{archive.name}: {len(names)} files, no debug sections, long paths declared, version {version} "
              "resources, a plain CRLF guide, licence and notices of exactly the libraries linked in")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
