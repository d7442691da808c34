#!/usr/bin/env bash
# murik-convert.exe under Wine as Explorer starts it (a console of its own) and as a Command
# Prompt or a script does: who waits for a key, where the presets go, what the console shows.
#   explorer_start.sh WINE_DIR CONSOLE_LAUNCHER MURIK_CONVERT EXAMPLES_FOLDER CONSOLE_SCRIBBLER
set -uo pipefail

usage="usage: explorer_start.sh WINE_DIR CONSOLE_LAUNCHER MURIK_CONVERT EXAMPLES_FOLDER CONSOLE_SCRIBBLER"
wine_dir=${1:?$usage}
launcher=$(readlink -f "${2:?$usage}")
convert=$(readlink -f "${3:?$usage}")
examples=$(cd "${4:?$usage}" && pwd)
scribbler=$(readlink -f "${5:?$usage}")
run=$(dirname "$0")/../wine/wine-run.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Wine reads the Unix command line in the locale's encoding.
export LC_ALL=C.UTF-8
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

# launch own|shared ARGUMENTS: the rest of the command line, exactly as typed; the screen lands
# in screen.txt and the exit status is the program's (100 and up: it waited when it must not,
# or never waited when it must). The program started is $program, murik-convert.exe unless set.
launch() {
  printf '%s' "$2" >"$work/arguments.txt"
  timeout 180 "$run" "$wine_dir" "$launcher" "$1" "$(windows "${program:-$convert}")" "$(windows "$work/arguments.txt")" \
    "$(windows "$work/screen.txt")"
}

status_output="$work/screen.txt"

expect_screen() {
  grep -qF -- "$1" "$work/screen.txt" || { fail "$2: the console shows no '$1' in:"; cat "$work/screen.txt"; }
}

expect_presets() {
  local folder=$1 what=$2 preset
  shift 2
  for preset in "$@"; do
    [ "$(stat -c %s "$folder/$preset" 2>/dev/null)" = 4152 ] || fail "$what: no preset $folder/$preset: $(find "$work" -name '*.fxp')"
  done
}

cd "$work"

# What the launcher shows is one moment of the screen, never rows read before a write beside rows
# read after it (the first rows of the help were once missing so): it reads the screen of a
# program that rewrites it all the time, each time with another generation in every row.
program=$scribbler launch own ""
expect_status 0 $? "a screen rewritten while it is read"
# every row but the last, the prompt, is "generation G row R", R its number and G that of the
# row above the prompt
torn=$(awk -v prompt="Press a key to close this window" '{ row[NR] = $0 }
  END {
    if (row[NR] != prompt) { print "the last row reads [" row[NR] "], not the prompt"; exit }
    split(row[NR - 1], last, " ")
    for (i = 1; i < NR; i++) {
      wanted = "generation " last[2] " row " (i - 1)
      if (row[i] != wanted) { print "row " (i - 1) " reads [" row[i] "] where [" wanted "] belongs"; exit }
    }
  }' screen.txt)
[ -z "$torn" ] || fail "the launcher read a screen in pieces: $torn; $(grep -c '^generation' screen.txt) rows written," \
  "from $(grep -o '^generation [0-9]* ' screen.txt | sort -u | wc -l) generations"

mkdir -p Pads/sub Nested/inner Loose cwd
cp "$examples"/*.repatch Pads/
cp "$examples/Warm Pad.repatch" Pads/sub/
cp "$examples/Round Bass.repatch" Nested/inner/
cp "$examples/Glass Bell.repatch" Loose/
: >"Loose/Café Пад.repatch"  # an empty patch, which fails
pads=$(windows "$work/Pads")
all_four=("Bright Lead.fxp" "Glass Bell.fxp" "Round Bass.fxp" "Warm Pad.fxp")

# A folder dropped on the program: the presets go with the folder's tree into the folder beside it.
launch own "\"$pads\""
expect_status 0 $? "a dropped folder"
expect_screen "presets of $pads go into $pads (Murik presets)" "a dropped folder"
expect_screen "converted $pads\\sub\\Warm Pad.repatch -> $pads (Murik presets)\\sub\\Warm Pad.fxp" "a dropped folder"
expect_screen "Press a key to close this window" "a dropped folder"
expect_presets "Pads (Murik presets)" "a dropped folder" "${all_four[@]}" "sub/Warm Pad.fxp"

# Started from a folder with a Cyrillic name (outside the ANSI code page), as Explorer starts a
# program kept anywhere, with a folder of such a name dropped on it.
mkdir "Музыка распакованная" "Пэды"
cp "$convert" "Музыка распакованная/"
cp "$examples/Warm Pad.repatch" "Пэды/"
program="$work/Музыка распакованная/$(basename "$convert")" launch own "\"$(windows "$work/Пэды")\""
expect_status 0 $? "started from a folder with a Cyrillic name"
expect_screen "converted $(windows "$work/Пэды")\\Warm Pad.repatch -> $(windows "$work/Пэды (Murik presets)")\\Warm Pad.fxp" \
  "started from a folder with a Cyrillic name"
expect_presets "Пэды (Murik presets)" "started from a folder with a Cyrillic name" "Warm Pad.fxp"

# The folder's path is the folder text inside the presets, as --out would have made it.
mkdir explicit
cp -r "Pads (Murik presets)" explicit/dropped
launch shared "--recursive --out \"$pads (Murik presets)\" \"$pads\""
expect_status 0 $? "the same folder given as --out"
cmp -s "explicit/dropped/Warm Pad.fxp" "Pads (Murik presets)/Warm Pad.fxp" ||
  fail "a dropped folder's presets differ from those of --out with its presets folder"

# Dropped again: the folder is reused and its presets replaced (one of them an older preset of
# its patch, with other values, as its record of presets says).
cp "Pads (Murik presets)/Warm Pad.fxp" fresh.fxp
printf '\x3f' | dd of="Pads (Murik presets)/Warm Pad.fxp" bs=1 seek=1000 conv=notrunc status=none
record_again "Pads (Murik presets)" "Warm Pad.fxp"
cmp -s fresh.fxp "Pads (Murik presets)/Warm Pad.fxp" && fail "the older preset of Warm Pad holds no other values"
launch own "\"$pads\""
expect_status 0 $? "a second drop"
expect_presets "Pads (Murik presets)" "a second drop" "Warm Pad.fxp"
cmp -s fresh.fxp "Pads (Murik presets)/Warm Pad.fxp" || fail "a second drop did not replace the older preset of Warm Pad"
[ -z "$(ls -d ./*"(Murik presets) (Murik presets)"* 2>/dev/null)" ] || fail "a second drop made a folder beside the presets folder"

# Dropped files go beside the first of them; a name outside ASCII shows on the console as it is.
launch own "\"$(windows "$work/Loose/Glass Bell.repatch")\" \"$(windows "$work/Pads/Round Bass.repatch")\" \"$(windows "$work/Loose/Café Пад.repatch")\""
expect_status 1 $? "dropped files, one of them empty"
expect_screen "presets of the dropped patches go into $(windows "$work/Loose/Murik presets")" "dropped files"
expect_screen "failed $(windows "$work/Loose/Café Пад.repatch"): the patch is empty" "a name outside ASCII"
expect_presets "Loose/Murik presets" "dropped files" "Glass Bell.fxp" "Round Bass.fxp"
# The window ends with what went wrong and where it is written, then the prompt.
report_text="$(windows "$work/Loose/Murik presets")\\Murik RE Converter report.txt"
mapfile -t last < <(tr -d '\r' <"$work/screen.txt" | grep -v '^$' | tail -n 4)
[ "${last[0]}" = "3 patches: 2 converted, 1 failed." ] || fail "dropped files: the totals read [${last[0]}]"
[ "${last[1]}" = "failed $(windows "$work/Loose/Café Пад.repatch"): the patch is empty" ] ||
  fail "dropped files: the failure is not told again last: [${last[1]}]"
[ "${last[2]}" = "Report: $report_text" ] || fail "dropped files: the report's line reads [${last[2]}]"
[ "${last[3]}" = "Press a key to close this window" ] || fail "dropped files: the window ends with [${last[3]}]"
grep -q $'^1 failed:\r$' "Loose/Murik presets/Murik RE Converter report.txt" ||
  fail "dropped files: no report beside them: $(ls "Loose/Murik presets")"

# A double-click: how to use it, then the wait.
launch own ""
expect_status 0 $? "a double-click"
expect_screen "Drag a folder of patches" "a double-click"
expect_screen "Press a key to close this window" "a double-click"

# From a console: no wait, presets into the current folder (of two folders given, each one's
# into a subfolder named after it), a hint for --recursive; a trailing backslash before the
# closing quote names the folder; wildcards are expanded.
rm -rf "Pads (Murik presets)"
cd cwd
launch shared "\"$pads\\\" ..\\Nested"
expect_status 0 $? "from a console"
expect_presets Pads "from a console" "${all_four[@]}"
[ ! -e "../Pads (Murik presets)" ] || fail "from a console the presets went beside the folder"
expect_screen "..\\Nested holds no .repatch files itself, only its subfolders do: add --recursive to convert them" "the --recursive hint"

launch shared "--out \"Out Dir\\\" ..\\Pads\\*.REPATCH ..\\Pads\\x*"
expect_status 1 $? "wildcards"
expect_presets "Out Dir" "wildcards" "${all_four[@]}"
expect_screen "4 converted, 0 failed" "wildcards"
expect_screen "no .repatch file matches ..\\Pads\\x*" "a wildcard that matches nothing"

# Redirected, with no console at all: no wait, and the output is UTF-8.
timeout 180 "$run" "$wine_dir" "$convert" --check "$(windows "$work/Loose/Café Пад.repatch")" >redirected.txt 2>&1 </dev/null
expect_status 1 $? "redirected output"
grep -qF "failed $(windows "$work/Loose/Café Пад.repatch"): the patch is empty" redirected.txt ||
  fail "redirected output is not the UTF-8 name: $(od -c redirected.txt | head -5)"
grep -qF "Press a key" redirected.txt && fail "redirected output asked for a key"

[ "$failures" -eq 0 ] && echo "murik-convert.exe as Explorer and consoles start it: all checks passed"
exit $((failures > 0))
