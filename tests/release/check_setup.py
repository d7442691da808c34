#!/usr/bin/env python3
"""The setup program as released: a 64-bit Windows program, its version information, and inside
it the very files of the release archive (read with 7-Zip, which opens NSIS installers).

    check_setup.py SETUP ARCHIVE SEVEN_ZIP VERSION SCRATCH_FOLDER"""

import shutil
import struct
import subprocess
import sys
import zipfile
from pathlib import Path

from check_release import PortableExecutable

IMAGE_FILE_MACHINE_AMD64 = 0x8664
PE32_PLUS = 0x20B
RT_VERSION = 16
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
# NSIS keeps a file written under another name (the plug-in, swapped in once whole) in a folder of its own
PLUGIN_INSIDE = "$_0_/~Murik_RE_Converter.dll.new"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def machine(data):
    if data[:2] != b"MZ":
        return None, 0, 0
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    signature, kind = struct.unpack_from("<4sH", data, pe)
    magic = struct.unpack_from("<H", data, pe + 24)[0]
    return signature, kind, magic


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


def check_version_information(data, version):
    numbers, strings = version_information(data)
    expected = tuple(int(part) for part in version.split(".")) + (0,)
    check(numbers == expected, f"the setup program's file version is {numbers}, expected {expected}")
    for name, value in [("ProductName", "Murik RE Converter"), ("ProductVersion", version), ("CompanyName", "Tolvane"),
                        ("FileVersion", version)]:
        check(strings.get(name) == value, f"the setup program's {name} is {strings.get(name)!r}, expected {value!r}")


def check_contents(setup, archive, seven_zip, scratch):
    shutil.rmtree(scratch, ignore_errors=True)
    subprocess.run([seven_zip, "x", "-y", f"-o{scratch}", str(setup)], check=True, capture_output=True)
    with zipfile.ZipFile(archive) as zipped:
        released = {name.split("/", 1)[1]: zipped.read(name) for name in zipped.namelist() if not name.endswith("/")}
    inside = {str(path.relative_to(scratch)): path for path in scratch.rglob("*") if path.is_file()}
    inside["Murik_RE_Converter.dll"] = inside.pop(PLUGIN_INSIDE, None)
    for name, content in sorted(released.items()):
        found = inside.get(name)
        check(found is not None, f"the setup program does not hold {name}")
        if found is not None:
            check(found.read_bytes() == content, f"the setup program's {name} differs from the archive's")
    extra = sorted(name for name in inside if name not in released and not name.startswith("$PLUGINSDIR/")
                   and name != "Uninstall.exe")
    check(not extra, f"the setup program holds files the archive does not: {extra}")
    return len(released)


def main():
    if len(sys.argv) != 6:
        sys.exit("usage: check_setup.py SETUP ARCHIVE SEVEN_ZIP VERSION SCRATCH_FOLDER")
    setup, archive, seven_zip, version, scratch = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3], sys.argv[4], Path(sys.argv[5])
    data = setup.read_bytes()
    signature, kind, magic = machine(data)
    check(signature == b"PE\0\0" and kind == IMAGE_FILE_MACHINE_AMD64 and magic == PE32_PLUS,
          f"the setup program is not a 64-bit Windows program (machine {kind:#x}, optional header {magic:#x})")
    check_version_information(data, version)
    files = check_contents(setup, archive, seven_zip, scratch)
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"{setup.name}: x64, version {version} by Tolvane, the archive's {files} files inside")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
