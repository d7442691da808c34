"""Ardour's VST 2 scanner, a real host's loader, loads the Linux plug-in and records what the
plug-in declares.
    ardour_vst_scanner_test.py PATH/TO/Murik_RE_Converter.so SCRATCH_DIR"""

import os
import sys
import xml.etree.ElementTree as ElementTree

import ardour_host

EXPECTED = {
    "name": "Murik_RE_VST_Converter",
    "creator": "Tolvane",
    "id": str(0x4D755256),  # 'MuRV', first character most significant
    "n_inputs": "2",
    "n_outputs": "2",
    "n_midi_inputs": "1",
    "is_instrument": "1",
    "can_process_replace": "1",
    "category": "Instrument",
}


def main():
    if len(sys.argv) != 3:
        ardour_host.fail("usage: ardour_vst_scanner_test.py PATH/TO/Murik_RE_Converter.so SCRATCH_DIR")
    plugin = os.path.abspath(sys.argv[1])
    if not os.path.isfile(plugin):
        ardour_host.fail(plugin + " does not exist")
    env = ardour_host.scratch_environment(os.path.abspath(sys.argv[2]))
    result, output = ardour_host.scan(plugin, env)

    try:
        root = ElementTree.parse(result).getroot()
    except ElementTree.ParseError as e:
        ardour_host.fail("%s is not XML: %s" % (result, e), output)
    problems = []
    if root.tag != "VST2Cache":
        problems.append("root element is <%s>, expected <VST2Cache>" % root.tag)
    if root.get("binary") != plugin:
        problems.append("binary is %r, expected %r" % (root.get("binary"), plugin))
    infos = root.findall("VST2Info")
    if len(infos) != 1:
        ardour_host.fail("%s holds %d VST2Info elements, expected 1" % (result, len(infos)), output)
    info = infos[0]
    for key, expected in EXPECTED.items():
        if info.get(key) != expected:
            problems.append("%s is %r, expected %r" % (key, info.get(key), expected))
    if problems:
        ardour_host.fail("the scanner's record of the plug-in is wrong:\n  " + "\n  ".join(problems), output)
    print("ardour-vst-scanner: " + ElementTree.tostring(info, encoding="unicode").strip())


if __name__ == "__main__":
    main()
