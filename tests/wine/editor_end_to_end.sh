#!/usr/bin/env bash
# The whole job as a musician does it in a host, under Wine: test_host.exe picks three patches
# and an export folder in the real dialogs and converts them from the editor. Then the presets
# it wrote are compared byte for byte with those that murik-convert.exe writes for the same
# patches and the same folder text.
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
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
windows() { printf 'Z:%s' "${1//\//\\}"; }

# The three patches test_host.exe picks: an example as it is, one whose step is out of range
# (field 35: the message box "2"), one whose number is no number (field 6: no preset). Field
# k's value is on line 3k + 6.
mkdir "$work/patches" "$work/out" "$work/from-plugin" "$work/from-cli"
cp "$examples/Warm Pad.repatch" "$work/patches/"
sed "$((3 * 35 + 6))s/.*/9/" "$examples/Glass Bell.repatch" >"$work/patches/Odd.repatch"
sed "$((3 * 6 + 6))s/.*/abc/" "$examples/Round Bass.repatch" >"$work/patches/Broken.repatch"
folder_text=$(windows "$work/out")

started=$(date +%s%N)
"$run" "$wine_dir" "$host" musician "$dll" "$(windows "$artefacts")" "$(windows "$work/patches")" "$folder_text"
status=$?
echo "test_host.exe took $((($(date +%s%N) - started) / 1000000)) ms"
[ "$status" -eq 0 ] || { echo "FAIL: test_host.exe musician ended with status $status"; exit 1; }

# The plug-in's presets move aside, so that murik-convert writes into the very folder whose
# text the plug-in was given and stored in each preset.
expected="Odd.fxp
Warm Pad.fxp"
[ "$(ls "$work/out")" = "$expected" ] || fail "the plug-in left [$(ls "$work/out" | tr '\n' ' ')] in the export folder, expected [$(echo $expected)]"
mv "$work/out"/* "$work/from-plugin/" 2>/dev/null

"$run" "$wine_dir" "$convert" --out "$folder_text" "$(windows "$work/patches/Warm Pad.repatch")" \
  "$(windows "$work/patches/Odd.repatch")" "$(windows "$work/patches/Broken.repatch")" >"$work/cli.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "murik-convert.exe ended with status $status, expected 1 (one failed file)"
grep -qF "Broken.repatch: invalid stoi argument (field 6, line 24)" "$work/cli.txt" ||
  fail "murik-convert.exe did not report the broken patch: $(cat "$work/cli.txt")"
[ "$(ls "$work/out")" = "$expected" ] || fail "murik-convert.exe wrote [$(ls "$work/out" | tr '\n' ' ')], expected [$(echo $expected)]"
mv "$work/out"/* "$work/from-cli/" 2>/dev/null

for preset in "Odd.fxp" "Warm Pad.fxp"; do
  plugin="$work/from-plugin/$preset"
  cli="$work/from-cli/$preset"
  [ -f "$plugin" ] && [ -f "$cli" ] || continue
  [ "$(stat -c %s "$plugin")" = 4152 ] || fail "the plug-in's $preset has $(stat -c %s "$plugin") bytes, expected 4152"
  cmp "$plugin" "$cli" || fail "the plug-in's $preset differs from murik-convert's"
done
[ ! -e "$work/from-plugin/Broken.fxp" ] || fail "the broken patch left a preset"

if [ "$failures" -ne 0 ]; then
  rm -rf "$artefacts/end-to-end-presets-from-plugin" "$artefacts/end-to-end-presets-from-cli"
  cp -r "$work/from-plugin" "$artefacts/end-to-end-presets-from-plugin"
  cp -r "$work/from-cli" "$artefacts/end-to-end-presets-from-cli"
  echo "$failures failure(s); the presets are kept under $artefacts"
  exit 1
fi
echo "editor end to end: the plug-in's presets are murik-convert's, byte for byte; all checks passed"
