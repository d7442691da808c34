#!/usr/bin/env bash
# The whole job as a musician does it in a host, under Wine: test_host.exe picks five patches
# and an export folder in the real dialogs and converts them from the editor, then two patches
# whose presets would share a name into a second folder. The reports of both runs are checked
# byte for byte, and the presets are compared byte for byte with those that murik-convert.exe
# writes for the same patches and the same folder texts. One patch is named outside the ANSI
# code page; the older preset of another is read-only, and stays as it was.
#   editor_end_to_end.sh WINE_DIR TEST_HOST DLL MURIK_CONVERT EXAMPLES_FOLDER ARTEFACTS_FOLDER
set -uo pipefail

usage="usage: editor_end_to_end.sh WINE_DIR TEST_HOST DLL MURIK_CONVERT EXAMPLES_FOLDER ARTEFACTS_FOLDER"
wine_dir=${1:?$usage}
host=$(readlink -f "${2:?$usage}")
dll=$(readlink -f "${3:?$usage}")
convert=$(readlink -f "${4:?$usage}")
examples=$(cd "${5:?$usage}" && pwd)
artefacts=${6:?$usage}
run=$(dirname "$(readlink -f "$0")")/wine-run.sh
for file in "$host" "$dll" "$convert"; do
  [ -f "$file" ] || { echo "FAIL: $file does not exist; build the windows preset first"; exit 1; }
done
mkdir -p "$artefacts"
artefacts=$(cd "$artefacts" && pwd)

# A short path keeps the folder text well inside its 255 characters and the display's width.
work=$(mktemp -d /tmp/murik-e2e.XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

# The five patches test_host.exe picks: an example as it is, one whose step is out of range
# (field 35: the message box "2"), one whose number is no number (field 6: no preset), one
# with a Cyrillic name, and one whose preset stands read-only in the export folder. Field k's
# value is on line 3k + 6.
mkdir "$work/patches" "$work/out" "$work/out2" "$work/from-plugin" "$work/from-cli"
cp "$examples/Warm Pad.repatch" "$work/patches/"
sed "$((3 * 35 + 6))s/.*/9/" "$examples/Glass Bell.repatch" >"$work/patches/Odd.repatch"
sed "$((3 * 6 + 6))s/.*/abc/" "$examples/Round Bass.repatch" >"$work/patches/Broken.repatch"
cp "$examples/Bright Lead.repatch" "$work/patches/Бас Тёплый.repatch"
cp "$examples/Round Bass.repatch" "$work/patches/Locked.repatch"
locked="$work/out/Locked.fxp"
# an older preset of Locked itself, which a run would replace were it not read-only
python3 -c 'import sys; sys.stdout.buffer.write(b"CcnK\0\0\x20\x30FxCk\0\0\0\x01Muri\0\0\0\x01\0\0\x08\0"
                                                 + b"Locked".ljust(28, b"\0") + bytes(4096))' >"$locked"
cp "$locked" "$work/locked-before.fxp"
# as the record of presets of the export folder gives it to Locked.repatch
write_record "$work/out" Locked.fxp "$(windows "$work/patches")\\Locked.repatch"
chmod 0444 "$locked"
check_locked() {
  cmp -s "$locked" "$work/locked-before.fxp" && [ "$(stat -c %a "$locked")" = 444 ] ||
    fail "$1 replaced or changed the read-only Locked.fxp"
}
# The second run's choice (kSecondChoice in test_host.cpp, a row per patch): two names alike in
# their first 24 characters but for case.
second_choice=("Brightness Lead Version 2 A" "BRIGHTNESS LEAD VERSION 2 B")
second_presets="BRIGHTNESS LEAD VERS (2).fxp
Brightness Lead Version .fxp"
cp "$examples/Bright Lead.repatch" "$work/patches/${second_choice[0]}.repatch"
cp "$examples/Round Bass.repatch" "$work/patches/${second_choice[1]}.repatch"
folder_text=$(windows "$work/out")
second_folder_text=$(windows "$work/out2")
report_name="Murik RE Converter report.txt"

run_started=$(date '+%F %T')
started=$(date +%s%N)
# test_host.exe ends itself after 450 s, saying what it waited for; should Wine hold it before it
# can, it is ended here, so that the run still says where it stood.
echo "starting test_host.exe musician"
timeout -k 10 500 "$run" "$wine_dir" "$host" musician "$dll" "$(windows "$artefacts")" "$(windows "$work/patches")" \
  "$folder_text" "$second_folder_text"
status=$?
echo "test_host.exe took $((($(date +%s%N) - started) / 1000000)) ms"
run_ended=$(date '+%F %T')
[ "$status" -ne 124 ] && [ "$status" -ne 137 ] ||
  { echo "FAIL: test_host.exe was still running after 500 s; its last line above is where it stood"; exit 1; }
[ "$status" -eq 0 ] || { echo "FAIL: test_host.exe musician ended with status $status"; exit 1; }

# A report byte for byte: its lines, each ending CR LF, with the date taken from the file once
# it lies within the run, and the offset from UTC the machine has.
#   expect_report REPORT WHAT LINE... (@DATE@ in a line stands for the date)
expect_report() {
  local report=$1 what=$2 date offset
  shift 2
  [ -f "$report" ] || { fail "$what: no report at $report"; return; }
  date=$(sed -n '2s/^Date: \(.*\) [+-][0-9][0-9]:[0-9][0-9]\r$/\1/p' "$report")
  offset=$(sed -n '2s/^Date: .* \([+-][0-9][0-9]:[0-9][0-9]\)\r$/\1/p' "$report")
  [[ -n "$date" && ! "$date" < "$run_started" && ! "$date" > "$run_ended" ]] ||
    fail "$what: the report's date [$date] is not within the run, $run_started to $run_ended"
  [ "$offset" = "$(date +%:z)" ] || fail "$what: the report's offset from UTC is [$offset], expected $(date +%:z)"
  printf '%s\r\n' "${@//@DATE@/$date $offset}" >"$work/expected-report.txt"
  cmp "$work/expected-report.txt" "$report" ||
    { fail "$what: the report differs from the expected one:"; cat -A "$report"; }
}
patch_text=$(windows "$work/patches")

expect_report "$work/out/$report_name" "the first run" "Murik RE Converter report" "Date: @DATE@" \
  "Export folder: $folder_text" \
  "5 patches: 3 converted (1 with values out of range), 2 failed." "" \
  "2 failed:" \
  "$patch_text\\Broken.repatch" \
  '    invalid stoi argument (field 6, line 24): line 24 holds "abc" where a whole number belongs' \
  "$patch_text\\Locked.repatch" \
  "    could not write Locked.fxp: the preset is read-only: a read-only preset of that name stands there and was kept; its earlier preset Locked.fxp is kept as it was" "" \
  "1 with values out of range:" \
  "$patch_text\\Odd.repatch" \
  "    field 35, line 111: 9 is beyond 0 to 8: stored as 9, past the top, as the patch has it" "" \
  "3 converted:" \
  "$patch_text\\Warm Pad.repatch -> Warm Pad.fxp" \
  "$patch_text\\Odd.repatch -> Odd.fxp" \
  "$patch_text\\Бас Тёплый.repatch -> Бас Тёплый.fxp"
expect_report "$work/out2/$report_name" "the second run" "Murik RE Converter report" "Date: @DATE@" \
  "Export folder: $second_folder_text" \
  "2 patches: 2 converted (1 renamed), 0 failed." "" \
  "1 renamed:" \
  "$patch_text\\${second_choice[1]}.repatch" \
  "    BRIGHTNESS LEAD VERS (2).fxp: Brightness Lead Version .fxp was taken by an earlier patch of this run" "" \
  "2 converted:" \
  "$patch_text\\${second_choice[0]}.repatch -> Brightness Lead Version .fxp" \
  "$patch_text\\${second_choice[1]}.repatch -> BRIGHTNESS LEAD VERS (2).fxp"
# one writer: murik-convert's report of the same run is the plug-in's but for the date
sed 2d "$work/out/$report_name" >"$work/plugin-report.txt"
sed 2d "$work/out2/$report_name" >"$work/plugin-report-2.txt"
rm -f "$work/out/$report_name" "$work/out2/$report_name"

# The read-only preset is as it was; the plug-in's presets move aside, so that murik-convert
# writes into the very folder whose text the plug-in was given and stored in each preset.
expected="Locked.fxp
Odd.fxp
Warm Pad.fxp
Бас Тёплый.fxp"
listing() { (cd "$work/out" && LC_ALL=C ls); }
[ "$(listing)" = "$expected" ] || fail "the plug-in left [$(listing | tr '\n' ' ')] in the export folder, expected [$(echo $expected)]"
check_locked "the plug-in"
find "$work/out" -type f ! -name Locked.fxp ! -name '.murik-presets*' -exec mv {} "$work/from-plugin/" \;

echo "converting the first choice with murik-convert.exe"
first_choice=()
for name in "Warm Pad" "Odd" "Broken" "Бас Тёплый" "Locked"; do first_choice+=("$patch_text\\$name.repatch"); done
"$run" "$wine_dir" "$convert" --out "$folder_text" "${first_choice[@]}" >"$work/cli.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "murik-convert.exe ended with status $status, expected 1 (failed files)"
grep -qF 'Broken.repatch: line 24 holds "abc" where a whole number belongs' "$work/cli.txt" ||
  fail "murik-convert.exe did not report the broken patch: $(cat "$work/cli.txt")"
grep -qF "Locked.repatch: a read-only preset of that name stands there and was kept (could not write Locked.fxp: the preset is read-only)" "$work/cli.txt" ||
  fail "murik-convert.exe did not report the read-only preset: $(cat "$work/cli.txt")"
sed 2d "$work/out/$report_name" | cmp -s - "$work/plugin-report.txt" ||
  fail "murik-convert.exe's report differs from the plug-in's: $(sed 2d "$work/out/$report_name" | diff - "$work/plugin-report.txt")"
rm -f "$work/out/$report_name"
[ "$(listing)" = "$expected" ] || fail "murik-convert.exe wrote [$(listing | tr '\n' ' ')], expected [$(echo $expected)]"
check_locked "murik-convert.exe"
find "$work/out" -type f ! -name Locked.fxp ! -name '.murik-presets*' -exec mv {} "$work/from-cli/" \;

# The name goes into the preset in the ANSI code page: Wine's here is 1252, without Cyrillic.
name_field=$(od -An -tx1 -v -j 28 -N 28 "$work/from-plugin/Бас Тёплый.fxp" | tr -d ' \n')
[ "$name_field" = "3f3f3f203f3f3f3f3f3f$(printf '00%.0s' {1..18})" ] ||
  fail "the program name field of Бас Тёплый.fxp holds $name_field, expected \"??? ??????\" and zeros"

[ "$(LC_ALL=C ls "$work/out2")" = "$second_presets" ] ||
  fail "the plug-in's second run left [$(ls "$work/out2" | tr '\n' '|')], expected [$(echo "$second_presets" | tr '\n' '|')]"
mkdir "$work/from-plugin/second" "$work/from-cli/second"
mv "$work/out2"/* "$work/from-plugin/second/" 2>/dev/null
echo "converting the second choice with murik-convert.exe"
"$run" "$wine_dir" "$convert" --out "$second_folder_text" "$patch_text\\${second_choice[0]}.repatch" \
  "$patch_text\\${second_choice[1]}.repatch" >"$work/cli2.txt" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "murik-convert.exe ended with status $status for the second choice: $(cat "$work/cli2.txt")"
sed 2d "$work/out2/$report_name" | cmp -s - "$work/plugin-report-2.txt" ||
  fail "murik-convert.exe's report of the second choice differs from the plug-in's: $(sed 2d "$work/out2/$report_name" | diff - "$work/plugin-report-2.txt")"
rm -f "$work/out2/$report_name"
[ "$(LC_ALL=C ls "$work/out2")" = "$second_presets" ] ||
  fail "murik-convert.exe wrote [$(ls "$work/out2" | tr '\n' '|')] for the second choice"
mv "$work/out2"/* "$work/from-cli/second/" 2>/dev/null

while IFS= read -r preset; do
  plugin="$work/from-plugin/$preset"
  cli="$work/from-cli/$preset"
  [ -f "$plugin" ] && [ -f "$cli" ] || continue
  [ "$(stat -c %s "$plugin")" = 4152 ] || fail "the plug-in's $preset has $(stat -c %s "$plugin") bytes, expected 4152"
  cmp "$plugin" "$cli" || fail "the plug-in's $preset differs from murik-convert's"
done < <(printf '%s\n' "Odd.fxp" "Warm Pad.fxp" "Бас Тёплый.fxp"; echo "$second_presets" | sed 's|^|second/|')
[ ! -e "$work/from-plugin/Broken.fxp" ] || fail "the broken patch left a preset"

if [ "$failures" -ne 0 ]; then
  rm -rf "$artefacts/end-to-end-presets-from-plugin" "$artefacts/end-to-end-presets-from-cli"
  cp -r "$work/from-plugin" "$artefacts/end-to-end-presets-from-plugin"
  cp -r "$work/from-cli" "$artefacts/end-to-end-presets-from-cli"
  echo "$failures failure(s); the presets are kept under $artefacts"
  exit 1
fi
echo "editor end to end: the plug-in's presets are murik-convert's, byte for byte, and its reports are as expected; all checks passed"
