#!/usr/bin/env bash
# A whole library moved into Murik from the editor, under Wine: library_host.exe drags a library
# of thousands of patches in three levels of folders (names that collide, broken patches, values
# out of range, Cyrillic names) and a file that is no patch onto the source display by a real OLE
# drag, the export folder onto the export display, and clicks CONVERT. Its presets are compared
# byte for byte with those murik-convert.exe --recursive writes for the same library into the
# same folder text, and the report's lines are checked.
#   library_end_to_end.sh WINE_DIR LIBRARY_HOST DLL MURIK_CONVERT ARTEFACTS_FOLDER
set -uo pipefail

usage="usage: library_end_to_end.sh WINE_DIR LIBRARY_HOST DLL MURIK_CONVERT ARTEFACTS_FOLDER"
wine_dir=${1:?$usage}
host=$(readlink -f "${2:?$usage}")
dll=$(readlink -f "${3:?$usage}")
convert=$(readlink -f "${4:?$usage}")
artefacts=${5:?$usage}
here=$(dirname "$(readlink -f "$0")")
run=$here/wine-run.sh
for file in "$host" "$dll" "$convert"; do
  [ -f "$file" ] || { echo "FAIL: $file does not exist; build the windows preset first"; exit 1; }
done
mkdir -p "$artefacts"
artefacts=$(cd "$artefacts" && pwd)

work=$(mktemp -d /tmp/murik-library.XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

library="$work/Factory Library"
eval "$(python3 "$here/make_library.py" "$library" 4)" || { echo "FAIL: make_library.py"; exit 1; }
echo "the library holds $library_patches patches ($library_failed broken, $library_out_of_range with a value out of range, $library_renamed to be renamed) and $library_other other files"
printf 'not a patch\n' >"$work/notes.txt"
mkdir "$work/out" "$work/from-plugin"
out_text=$(windows "$work/out")
library_text=$(windows "$library")

started=$(date +%s%N)
"$run" "$wine_dir" "$host" convert "$dll" "$(windows "$artefacts")" "$library_text" "$(windows "$work/notes.txt")" \
  "$out_text" "$library_patches" "$library_other" "$library_failed" "$library_out_of_range" "$library_renamed"
status=$?
echo "library_host.exe took $((($(date +%s%N) - started) / 1000000)) ms"
[ "$status" -eq 0 ] || { echo "FAIL: library_host.exe convert ended with status $status"; exit 1; }

# The report: its head byte for byte, and the lines of a renamed, a broken, an odd and a Cyrillic patch.
report="$work/out/Murik RE Converter report.txt"
[ -f "$report" ] || { echo "FAIL: no report at $report"; exit 1; }
tr -d '\r' <"$report" >"$work/report.txt"
[ "$(grep -c $'\r$' "$report")" = "$(wc -l <"$report")" ] || fail "the report's lines do not all end in CR LF"
converted=$((library_patches - library_failed))
expect_lines() {
  local what=$1
  shift
  local line
  for line in "$@"; do grep -qxF -- "$line" "$work/report.txt" || fail "$what: the report has no line [$line]"; done
}
[ "$(sed -n 1p "$work/report.txt")" = "Murik RE Converter report" ] || fail "the report's first line is $(sed -n 1p "$work/report.txt")"
[ "$(sed -n 3p "$work/report.txt")" = "Export folder: $out_text" ] || fail "the report's third line is $(sed -n 3p "$work/report.txt")"
grouped() { printf '%s' "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
[ "$(sed -n 4p "$work/report.txt")" = "$(grouped "$library_patches") patches: $(grouped "$converted") converted ($(grouped "$library_renamed") renamed, $(grouped "$library_out_of_range") with values out of range), $(grouped "$library_failed") failed." ] ||
  fail "the report's count is $(sed -n 4p "$work/report.txt")"
section="$library_text\\Bank 2\\Басы"
expect_lines "a renamed patch" "$(grouped "$library_renamed") renamed:" "$section\\Warm Pad.repatch" \
  "    Bank 2\\Басы\\Warm Pad (2).fxp: WARM PAD.fxp was taken by an earlier patch of this run" \
  "    Bank 2\\Басы\\Brightness Lead Vers (2).fxp: Brightness Lead Version .fxp was taken by an earlier patch of this run"
expect_lines "a broken patch" "$(grouped "$library_failed") failed:" "$section\\Broken.repatch" \
  '    invalid stoi argument (field 6, line 24): line 24 holds "abc" where a whole number belongs'
expect_lines "a patch with a value out of range" "$(grouped "$library_out_of_range") with values out of range:" \
  "$section\\Odd.repatch" "$section\\Odd.repatch -> Bank 2\\Басы\\Odd.fxp" \
  '    field 35, line 111: 9 is beyond 0 to 8: stored as 9, past the top, as the patch has it'
expect_lines "a Cyrillic name" "$section\\Тёплый пэд.repatch -> Bank 2\\Басы\\Тёплый пэд.fxp"
expect_lines "a patch three levels down" \
  "$library_text\\Bank 4\\Leads\\Extra\\Extra 060.repatch -> Bank 4\\Leads\\Extra\\Extra 060.fxp"
listed=$(sed -n "/^$(grouped "$converted") converted:\$/,\$p" "$work/report.txt" | grep -c ' -> ')
[ "$listed" = "$converted" ] || fail "the report names $listed converted patches, expected $converted"
# what went wrong comes first: the failures' section before the renamed, the converted last
order=$(grep -n -E '^[0-9,]+ (failed|renamed|with values out of range|converted):$' "$work/report.txt" | cut -d: -f2 | sed 's/^[0-9,]* //' | tr '\n' '|')
[ "$order" = "failed|renamed|with values out of range|converted|" ] || fail "the report's sections come as $order"

# The plug-in's presets move aside, so that murik-convert writes into the very folder whose
# text the plug-in stored in each preset.
sed 2d "$report" >"$work/plugin-report.txt"
rm -f "$report"
presets=$(find "$work/out" -name '*.fxp' | wc -l)
[ "$presets" = "$converted" ] || fail "the plug-in wrote $presets presets, expected $converted"
rmdir "$work/from-plugin"
mv "$work/out" "$work/from-plugin"
mkdir "$work/out"
"$run" "$wine_dir" "$convert" --recursive --quiet --out "$out_text" "$library_text" >"$work/cli.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "murik-convert.exe ended with status $status, expected 1 (broken patches): $(head -5 "$work/cli.txt")"
# one writer: murik-convert's report is the plug-in's but for the date
sed 2d "$work/out/Murik RE Converter report.txt" | cmp -s - "$work/plugin-report.txt" ||
  fail "murik-convert.exe's report differs from the plug-in's: $(sed 2d "$work/out/Murik RE Converter report.txt" | diff - "$work/plugin-report.txt" | head -5)"
rm -f "$work/out/Murik RE Converter report.txt"
(cd "$work/from-plugin" && find . -type f | LC_ALL=C sort) >"$work/plugin-files.txt"
(cd "$work/out" && find . -type f | LC_ALL=C sort) >"$work/cli-files.txt"
cmp -s "$work/plugin-files.txt" "$work/cli-files.txt" ||
  fail "the plug-in and murik-convert.exe wrote different files: $(diff "$work/plugin-files.txt" "$work/cli-files.txt" | head -10)"
differing=0
while IFS= read -r preset; do
  cmp -s "$work/from-plugin/$preset" "$work/out/$preset" || { differing=$((differing + 1)); [ "$differing" -le 5 ] && echo "differs: $preset"; }
done <"$work/plugin-files.txt"
[ "$differing" -eq 0 ] || fail "$differing of the plug-in's presets differ from murik-convert's"

for shot in library-1-before library-2-sources-dropped library-3-folder-dropped library-4-during library-5-after; do
  [ -s "$artefacts/$shot.png" ] || fail "no screenshot $shot.png"
done

if [ "$failures" -ne 0 ]; then
  cp "$work/report.txt" "$artefacts/library-report.txt"
  echo "$failures failure(s); the report is kept as $artefacts/library-report.txt"
  exit 1
fi
echo "library end to end: $converted presets of $library_patches patches, the plug-in's are murik-convert's byte for byte; all checks passed"
