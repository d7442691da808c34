#!/usr/bin/env bash
# murik-convert on what a musician types into the same folder for years: dotted and doubled
# paths, one patch given several ways, later runs beside the presets of earlier ones. Natively,
# or under Wine when the program is a .exe (paths then print with "\").
#   names_end_to_end.sh EXAMPLES_FOLDER [WINE_RUN...] MURIK_CONVERT
set -uo pipefail

examples=$(cd "${1:?usage: names_end_to_end.sh EXAMPLES_FOLDER [WINE_RUN...] MURIK_CONVERT}" && pwd)
shift
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"
take_program "$@"
work=$(mktemp -d /tmp/murik-names.XXXXXX)
trap 'rm -rf "$work"' EXIT

convert() { "${program[@]}" "$@" 2>&1 | tr -d '\r' >"$work/stdout.txt"; return "${PIPESTATUS[0]}"; }
# A path as the program prints it.
shown() { local path=$1; printf '%s' "${path//\//$sep}"; }
# The folder text stored in a preset (parameters 128 to 207).
folder_text() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
text = ""
for k in range(128, 207):
    value = struct.unpack(">f", data[56 + 4 * k:60 + 4 * k])[0]
    if value == 0.0:
        break
    text += chr(round(value / 0.0039064027 - 0.5))
print(text)
PY
}
digest() { sha256sum "$1" | cut -d' ' -f1; }

mkdir -p "$work/lib/Pads" "$work/lib/Bass"
cp "$examples/Warm Pad.repatch" "$work/lib/Pads/"
cp "$examples/Round Bass.repatch" "$work/lib/Bass/"
cp "$examples/Glass Bell.repatch" "$work/lib/x.repatch"
cp "$examples/Bright Lead.repatch" "$work/lib/Deep.repatch"

# Paths taken for what they name: Pads/. is Pads, and nothing lands outside --out.
cd "$work/lib"
convert Pads/. Bass x.repatch --out ../o2
status=$?
[ "$status" -eq 0 ] || fail "dotted paths: exit status $status"
expect_line "$work/stdout.txt" "converted $(shown "Pads/Warm Pad.repatch") -> $(shown "../o2/Pads/Warm Pad.fxp")" "dotted paths"
expect_line "$work/stdout.txt" "converted $(shown "Bass/Round Bass.repatch") -> $(shown "../o2/Bass/Round Bass.fxp")" "dotted paths"
expect_line "$work/stdout.txt" "converted x.repatch -> $(shown ../o2/x.fxp)" "dotted paths"
expect_line "$work/stdout.txt" "3 patches: 3 converted, 0 failed." "dotted paths"
expect_files "$work/o2" "dotted paths" "Bass/Round Bass.fxp" "Pads/Warm Pad.fxp" x.fxp
[ "$(folder_text "$work/o2/Pads/Warm Pad.fxp")" = "$(shown ../o2/Pads)" ] ||
  fail "dotted paths: the preset holds the folder text '$(folder_text "$work/o2/Pads/Warm Pad.fxp")'"

# . and .. are the real folders, named by their own names.
cd "$work/lib/Pads"
convert . .. --out ../../o3
status=$?
[ "$status" -eq 0 ] || fail ". and ..: exit status $status"
expect_line "$work/stdout.txt" "converted Warm Pad.repatch -> $(shown "../../o3/Pads/Warm Pad.fxp")" ". and .."
expect_line "$work/stdout.txt" "converted $(shown ../Deep.repatch) -> $(shown ../../o3/lib/Deep.fxp)" ". and .."
expect_files "$work/o3" ". and .." "Pads/Warm Pad.fxp" lib/Deep.fxp lib/x.fxp
outside=$(find "$work" -name '*.fxp' -not -path "$work/o2/*" -not -path "$work/o3/*")
[ -z "$outside" ] || fail ". and ..: presets outside --out: $outside"

# One patch given as a file, in its folder and spelled again converts once.
cd "$work"
ln -s Deep.repatch lib/Linked.repatch
convert lib/Deep.repatch lib lib/./Deep.repatch --out o4
status=$?
[ "$status" -eq 0 ] || fail "one patch three ways: exit status $status"
given="given before as $(shown lib/Deep.repatch)"
expect_line "$work/stdout.txt" "converted $(shown lib/Deep.repatch) -> $(shown o4/Deep.fxp)" "one patch three ways"
expect_line "$work/stdout.txt" "skipped $(shown lib/Deep.repatch): $given" "one patch three ways"
expect_line "$work/stdout.txt" "skipped $(shown lib/Linked.repatch): $given" "a link to a patch given before"
expect_line "$work/stdout.txt" "5 patches: 2 converted, 0 failed, 3 skipped." "one patch three ways"
# the skipped sources are told in the report too
expect_files o4 "one patch three ways" Deep.fxp "Murik RE Converter report.txt" x.fxp
grep -qF "3 skipped:" "o4/Murik RE Converter report.txt" || fail "one patch three ways: the report lists no skipped sources"
convert --json lib/Deep.repatch lib/./Deep.repatch --out o4
python3 - "$work/stdout.txt" "$given" <<'PY' || fail "--json of a patch given twice"
import json, sys
report = json.load(open(sys.argv[1]))
first, second = report["files"]
assert first["status"] == "converted" and first["replaced"] is True, first
assert second["status"] == "skipped" and second["reason"] == sys.argv[2] and second["preset"] is None, second
assert (report["converted"], report["failed"], report["skipped"]) == (1, 0, 1), report
PY

# A later run never destroys another patch's preset: A and C, then C alone, then a third patch
# B that sorts between them, then all again. (Their names differ within the 27 bytes of the
# program name, which is what tells two patches apart here.)
long="Brightness Lead Version 2"
mkdir alike
for patch in A B C; do cp "$examples/Warm Pad.repatch" "alike/$long $patch.repatch"; done
name_a="Brightness Lead Version .fxp"
name_c="Brightness Lead Vers (2).fxp"
name_b="Brightness Lead Vers (3).fxp"
convert --out o5 "alike/$long A.repatch" "alike/$long C.repatch"
a=$(digest "o5/$name_a")
c=$(digest "o5/$name_c")
convert --check --out o5 "alike/$long C.repatch"
expect_line "$work/stdout.txt" "checked $(shown "alike/$long C.repatch") -> $(shown "o5/$name_c") ($name_a holds another patch's preset)" "C alone checked"
convert --out o5 "alike/$long C.repatch"
expect_line "$work/stdout.txt" "converted $(shown "alike/$long C.repatch") -> $(shown "o5/$name_c") ($name_a holds another patch's preset)" "C alone"
[ "$(digest "o5/$name_a")" = "$a" ] || fail "C alone replaced A's preset"
[ "$(digest "o5/$name_c")" = "$c" ] || fail "C alone did not rewrite its own preset"
convert --json --out o5 "alike/$long C.repatch"
python3 - "$work/stdout.txt" <<'PY' || fail "--json of C alone"
import json, sys
c, = json.load(open(sys.argv[1]))["files"]
assert c["replaced"] is True and c["renamedFrom"].endswith("Brightness Lead Version .fxp"), c
PY
convert --out o5 "alike/$long B.repatch"
expect_line "$work/stdout.txt" "converted $(shown "alike/$long B.repatch") -> $(shown "o5/$name_b") ($name_a holds another patch's preset)" "a third patch"
b=$(digest "o5/$name_b")
[ "$(digest "o5/$name_a")$(digest "o5/$name_c")" = "$a$c" ] || fail "a third patch changed an older preset"
for done_word in checked converted; do
  option=; [ "$done_word" = checked ] && option=--check
  convert $option --out o5 alike
  taken="($name_a was taken by an earlier patch of this run)"
  expect_line "$work/stdout.txt" "$done_word $(shown "alike/$long A.repatch") -> $(shown "o5/$name_a")" "all again $option"
  expect_line "$work/stdout.txt" "$done_word $(shown "alike/$long B.repatch") -> $(shown "o5/$name_b") $taken" "all again $option"
  expect_line "$work/stdout.txt" "$done_word $(shown "alike/$long C.repatch") -> $(shown "o5/$name_c") $taken" "all again $option"
done
[ "$(digest "o5/$name_a")$(digest "o5/$name_b")$(digest "o5/$name_c")" = "$a$b$c" ] ||
  fail "all again moved a preset to another patch"
expect_files o5 "all again" "$name_c" "$name_b" "$name_a" "Murik RE Converter report.txt"

# What is not a preset of ours is kept, whatever its name.
mkdir o6
printf 'my notes' >"o6/Warm Pad.fxp"
convert --out o6 "lib/Pads/Warm Pad.repatch"
expect_line "$work/stdout.txt" "converted $(shown "lib/Pads/Warm Pad.repatch") -> $(shown "o6/Warm Pad (2).fxp") (Warm Pad.fxp is a file of yours)" "another file"
[ "$(cat "o6/Warm Pad.fxp")" = "my notes" ] || fail "another file on a preset's name was replaced"

# The rename note names the file that holds the name, as this run spelled it.
mkdir cases
cp "$examples/Warm Pad.repatch" "cases/WARM PAD.repatch"
cp "$examples/Glass Bell.repatch" "cases/Warm Pad.repatch"
convert --out o7 cases
expect_line "$work/stdout.txt" "converted $(shown "cases/Warm Pad.repatch") -> $(shown "o7/Warm Pad (2).fxp") (WARM PAD.fxp was taken by an earlier patch of this run)" "the rename note"

[ "$failures" -eq 0 ] && echo "murik-convert names: all checks passed"
exit $((failures > 0))
