#!/usr/bin/env bash
# The example patches convert into exactly the presets pinned beside this script, whichever
# build converts them: the native command line, or the Windows one under Wine. A flat folder
# with the same --out text gives the same bytes on both; a preset in a subfolder differs only
# in the separator its folder text holds ("out/Soft" on Linux, "out\Soft" on Windows).
#   example_presets.sh EXAMPLES_FOLDER SUMS_FILE COMMAND [ARGS...]   (COMMAND... ending in .exe: Windows)
set -euo pipefail
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

examples=$(cd "${1:?usage: example_presets.sh EXAMPLES_FOLDER SUMS_FILE COMMAND...}" && pwd)
sums=$(readlink -f "${2:?usage: example_presets.sh EXAMPLES_FOLDER SUMS_FILE COMMAND...}")
shift 2
case "${*: -1}" in
*.exe) separator='\' ;;
*) separator=/ ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
mkdir -p flat lib/Soft
cp "$examples"/*.repatch flat/
cp "$examples/Warm Pad.repatch" lib/Soft/
# the folder text "out" is encoded into every preset, so it must be the same in every run
(cd flat && "$@" --quiet --out out .)
"$@" --quiet --recursive --out out lib

# The subfolder's preset with its folder text's separator (parameter 131, after "out") as Linux
# stores it: the system's separator must be there, and nothing else may differ.
python3 - out/Soft/"Warm Pad.fxp" "$separator" flat/out/"Soft Warm Pad.fxp" <<'PY' || fail "the subfolder's preset"
import struct, sys
preset, separator, linux_form = sys.argv[1], sys.argv[2], sys.argv[3]
scale = struct.unpack(">f", bytes.fromhex("3B800148"))[0]
encoded = lambda c: struct.pack(">f", (ord(c) + 0.5) * scale)  # exact in double, rounded once to single
data = bytearray(open(preset, "rb").read())
at = 56 + 4 * 131
if data[at:at + 4] != encoded(separator):
    sys.exit(f"{preset}: the folder text's separator is not {separator!r}")
data[at:at + 4] = encoded("/")
open(linux_form, "wb").write(data)
PY
cd flat/out
sha256sum --check --strict "$sums" || fail "the presets are not the ones pinned in $sums"
exit $((failures > 0))
