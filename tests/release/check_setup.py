#!/usr/bin/env python3
"""The setup program as released: a 64-bit Windows program, its version information, and inside
it the very files of the release archive and of SETUP_ONLY, what only an installation uses (read
with 7-Zip, which opens NSIS installers), and the artwork of ARTWORK (installer/): its icon and
the pages' bitmaps.

    check_setup.py SETUP ARCHIVE SETUP_ONLY ARTWORK SEVEN_ZIP VERSION SCRATCH_FOLDER"""

import shutil
import struct
import subprocess
import sys
import zipfile
from pathlib import Path

from check_release import version_information

IMAGE_FILE_MACHINE_AMD64 = 0x8664
PE32_PLUS = 0x20B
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


def check_version_information(data, version):
    numbers, strings = version_information(data)
    expected = tuple(int(part) for part in version.split(".")) + (0,)
    check(numbers == expected, f"the setup program's file version is {numbers}, expected {expected}")
    for name, value in [("ProductName", "Murik RE Converter"), ("ProductVersion", version), ("CompanyName", "Tolvane"),
                        ("FileVersion", version), ("LegalCopyright", "Copyright (c) 2026 Tolvane")]:
        check(strings.get(name) == value, f"the setup program's {name} is {strings.get(name)!r}, expected {value!r}")


def check_contents(setup, archive, setup_only, seven_zip, scratch):
    shutil.rmtree(scratch, ignore_errors=True)
    subprocess.run([seven_zip, "x", "-y", f"-o{scratch}", str(setup)], check=True, capture_output=True)
    with zipfile.ZipFile(archive) as zipped:
        released = {name.split("/", 1)[1]: zipped.read(name) for name in zipped.namelist() if not name.endswith("/")}
    released.update({path.name: path.read_bytes() for path in setup_only.iterdir()})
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


def icon_images(icon):
    """The images of an .ico file, as the icon resources of a program hold them."""
    data = icon.read_bytes()
    count = struct.unpack_from("<H", data, 4)[0]
    entries = [struct.unpack_from("<II", data, 6 + 16 * i + 8) for i in range(count)]
    return [data[offset:offset + size] for size, offset in entries]


def check_artwork(data, artwork, scratch):
    for image in icon_images(artwork / "setup.ico"):
        check(image in data, "the setup program does not carry the images of installer/setup.ico as its icon")
    for shown, drawn in [("modern-header.bmp", "header.bmp"), ("modern-wizard.bmp", "welcome.bmp")]:
        inside = scratch / "$PLUGINSDIR" / shown
        check(inside.exists() and inside.read_bytes() == (artwork / drawn).read_bytes(),
              f"the pages' {shown} is not installer/{drawn}")


def main():
    if len(sys.argv) != 8:
        sys.exit("usage: check_setup.py SETUP ARCHIVE SETUP_ONLY ARTWORK SEVEN_ZIP VERSION SCRATCH_FOLDER")
    setup, archive, setup_only, artwork = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]), Path(sys.argv[4])
    seven_zip, version, scratch = sys.argv[5], sys.argv[6], Path(sys.argv[7])
    data = setup.read_bytes()
    signature, kind, magic = machine(data)
    check(signature == b"PE\0\0" and kind == IMAGE_FILE_MACHINE_AMD64 and magic == PE32_PLUS,
          f"the setup program is not a 64-bit Windows program (machine {kind:#x}, optional header {magic:#x})")
    check_version_information(data, version)
    files = check_contents(setup, archive, setup_only, seven_zip, scratch)
    check_artwork(data, artwork, scratch)
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"{setup.name}: x64, version {version} by Tolvane, the archive's and the installation's {files} files inside, the editor's artwork")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
