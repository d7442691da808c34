#!/usr/bin/env bash
# murik-convert as a user runs it: exit codes, what it prints and what it leaves on disk.
#   cli_end_to_end.sh MURIK_CONVERT EXAMPLES_FOLDER
set -uo pipefail

convert=$(readlink -f "${1:?usage: cli_end_to_end.sh MURIK_CONVERT EXAMPLES_FOLDER}")
examples=$(cd "${2:?usage: cli_end_to_end.sh MURIK_CONVERT EXAMPLES_FOLDER}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

# A copy of an example with one value line replaced; field k's value is on line 3k + 6.
patched() {
  local field=$1 value=$2 into=$3
  sed "$((3 * field + 6))s/.*/$value/" "$examples/Warm Pad.repatch" >"$into"
}

cd "$work"
mkdir in out
cp "$examples"/*.repatch in/

"$convert" --out out in >stdout.txt 2>stderr.txt
expect_status 0 $? "a valid batch"
expect_line stdout.txt "4 patches: 4 converted, 0 failed." "a valid batch"
expect_line stdout.txt "converted in/Warm Pad.repatch -> out/Warm Pad.fxp" "a valid batch"
for preset in "Bright Lead" "Glass Bell" "Round Bass" "Warm Pad"; do
  [ "$(stat -c %s "out/$preset.fxp" 2>/dev/null)" = 4152 ] || fail "out/$preset.fxp is not a 4152-byte preset"
done
[ -z "$(ls out | grep -v '\.fxp$')" ] || fail "temporary files or a report left in out/ by a clean run: $(ls out)"

mkdir checked
"$convert" --check --out checked in >stdout.txt 2>&1
expect_status 0 $? "--check"
[ -z "$(ls checked)" ] || fail "--check wrote $(ls checked)"
expect_line stdout.txt "4 patches: 4 checked, 0 failed." "--check"
expect_line stdout.txt "Checking only (--check): nothing is written, neither presets nor a report." "--check"

# Two patches whose names agree in their first 24 characters: two presets, the second renamed,
# and --check names them as the real run does.
mkdir alike alike-out
cp "in/Warm Pad.repatch" "alike/Brightness Lead Version 2 A.repatch"
cp "in/Warm Pad.repatch" "alike/Brightness Lead Version 2 B.repatch"
renamed="converted alike/Brightness Lead Version 2 B.repatch -> alike-out/Brightness Lead Vers (2).fxp (Brightness Lead Version .fxp was taken by an earlier patch of this run)"
"$convert" --check --out alike-out alike >stdout.txt 2>&1
expect_line stdout.txt "checked${renamed#converted}" "--check with two names alike"
[ -z "$(ls alike-out)" ] || fail "--check wrote $(ls alike-out)"
"$convert" --out alike-out alike >stdout.txt 2>&1
expect_status 0 $? "two names alike"
expect_line stdout.txt "$renamed" "two names alike"
expect_line stdout.txt "2 patches: 2 converted (1 renamed), 0 failed." "two names alike"
expect_line stdout.txt "Report: alike-out/Murik RE Converter report.txt" "two names alike"
[ "$(ls alike-out | tr '\n' '|')" = "Brightness Lead Vers (2).fxp|Brightness Lead Version .fxp|Murik RE Converter report.txt|" ] ||
  fail "two names alike left [$(ls alike-out | tr '\n' '|')]"
# --quiet leaves out the rename, and still says where the report is
"$convert" --quiet --out alike-out alike >stdout.txt 2>&1
[ "$(cat stdout.txt)" = "Report: alike-out/Murik RE Converter report.txt" ] || fail "--quiet with a rename printed: $(cat stdout.txt)"
"$convert" --json --out alike-out alike >report.json 2>&1
python3 - report.json <<'PY' || fail "--json with a rename"
import json, sys
first, second = json.load(open(sys.argv[1]))["files"]
assert first["renamedFrom"] is None, first
assert second["preset"] == "alike-out/Brightness Lead Vers (2).fxp", second
assert second["renamedFrom"] == "alike-out/Brightness Lead Version .fxp", second
PY

mkdir bad
patched 6 abc bad/Broken.repatch
patched 35 9 bad/Odd.repatch
"$convert" --out out bad >stdout.txt 2>&1
expect_status 1 $? "a batch with a failure"
expect_line stdout.txt 'failed bad/Broken.repatch: line 24 holds "abc" where a whole number belongs' "a malformed value"
expect_line stdout.txt 'warning: bad/Odd.repatch: field 35, line 111: value "9" is out of range (code 2): 9 is beyond 0 to 8: stored as 9, past the top, as the patch has it' "a diagnostic"
# the last lines: the totals, the failure again, the report
[ "$(tail -n 3 stdout.txt)" = '2 patches: 1 converted (1 with values out of range), 1 failed.
failed bad/Broken.repatch: line 24 holds "abc" where a whole number belongs
Report: out/Murik RE Converter report.txt' ] || fail "a batch with a failure ends otherwise: $(tail -n 3 stdout.txt)"
grep -q $'^1 failed:\r$' "out/Murik RE Converter report.txt" || fail "no report of the failure: $(ls out)"
[ ! -e out/Broken.fxp ] || fail "a failed patch left out/Broken.fxp"

"$convert" --json --out out bad >report.json 2>stderr.txt
expect_status 1 $? "--json with a failure"
python3 - report.json <<'PY' || fail "--json report"
import json, sys
report = json.load(open(sys.argv[1]))
assert list(report) == ["files", "patches", "converted", "renamed", "withValuesOutOfRange", "failed", "skipped",
                        "otherPatchesPresetsKept", "olderPresetsReplaced", "removedTemporaries", "orphans",
                        "unreadableRecords", "reports"], list(report)
assert report["orphans"] == [] and report["unreadableRecords"] == [], report
assert report["reports"] == [{"path": "out/Murik RE Converter report.txt", "problem": None}], report["reports"]
assert report["removedTemporaries"] == 0, report
assert (report["converted"], report["failed"], report["skipped"]) == (1, 1, 0), report
broken, odd = report["files"]
assert broken["status"] == "failed" and broken["preset"] is None, broken
assert (broken["error"], broken["field"], broken["line"]) == ("invalid stoi argument", 6, 24), broken
assert broken["reason"] == 'line 24 holds "abc" where a whole number belongs', broken
assert odd["reason"] is None and odd["renamedFrom"] is None, odd
assert odd["status"] == "converted" and odd["diagnostics"] == [{"code": 2, "field": 35, "line": 111, "value": "9",
    "stored": 9, "storedWords": "9 is beyond 0 to 8: stored as 9, past the top, as the patch has it"}], odd
PY

mkdir -p tree/sub/deeper mirrored
cp "in/Warm Pad.repatch" tree/
cp "in/Round Bass.repatch" tree/sub/deeper/
"$convert" --recursive --quiet --out mirrored tree >stdout.txt 2>&1
expect_status 0 $? "--recursive"
[ -s stdout.txt ] && fail "--quiet printed: $(cat stdout.txt)"
[ -f "mirrored/Warm Pad.fxp" ] && [ -f "mirrored/sub/deeper/Round Bass.fxp" ] || fail "--recursive did not mirror: $(find mirrored)"

# Several folders: each goes into a subfolder named after it, so that two banks are not merged.
mkdir -p banks/Pads banks/Keys banks/more/Pads several
cp "in/Warm Pad.repatch" banks/Pads/
cp "in/Warm Pad.repatch" banks/Keys/
cp "in/Round Bass.repatch" banks/more/Pads/
"$convert" --recursive --quiet --out several banks/Pads banks/Keys banks/more/Pads "in/Glass Bell.repatch" >stdout.txt 2>&1
expect_status 0 $? "several folders"
expected_tree="several/Glass Bell.fxp
several/Keys/Warm Pad.fxp
several/Pads (2)/Round Bass.fxp
several/Pads/Warm Pad.fxp"
[ "$(find several -type f ! -name '.murik-presets*' | LC_ALL=C sort)" = "$expected_tree" ] ||
  fail "several folders gave [$(find several -type f ! -name '.murik-presets*' | LC_ALL=C sort | tr '\n' '|')]"

# Names as Linux users give them: any case of the extension, bytes that are not UTF-8, a device
# name of Windows, a name longer than 24 characters.
mkdir names named
for name in "UPPER CASE.REPATCH" "Mixed.RePatch" "CON.repatch" $'Caf\xe9.repatch' "Тёплый бас с длинным хвостом.repatch"; do
  cp "in/Warm Pad.repatch" "names/$name"
done
"$convert" --out named names >stdout.txt 2>&1
expect_status 0 $? "names outside ASCII"
expect_line stdout.txt "5 patches: 5 converted (1 renamed), 0 failed." "names outside ASCII"
expect_line stdout.txt "converted names/CON.repatch -> named/CON_.fxp (CON.fxp is a device name on Windows)" \
  "a device name"
for preset in "UPPER CASE.fxp" "Mixed.fxp" "CON_.fxp" $'Caf\xe9.fxp' "Тёплый бас с длинным хво.fxp"; do
  [ -f "named/$preset" ] || fail "names outside ASCII: no named/$preset in: $(ls named)"
done
"$convert" --json --check --out named names >report.json 2>stderr.txt
expect_status 0 $? "--json with names outside ASCII"
python3 - report.json <<'PY' || fail "--json with names outside ASCII"
import json, os, sys
files = {os.path.basename(f["source"]): f for f in json.load(open(sys.argv[1]))["files"]}
latin1 = files["Caf\ufffd.repatch"]
assert os.path.isfile(os.fsdecode(bytes.fromhex(latin1["sourceBytes"]))), latin1
assert bytes.fromhex(latin1["presetBytes"]) == b"named/Caf\xe9.fxp", latin1
cyrillic = files["Тёплый бас с длинным хвостом.repatch"]
assert "sourceBytes" not in cyrillic and os.path.isfile(cyrillic["source"]), cyrillic
assert cyrillic["preset"] == "named/Тёплый бас с длинным хво.fxp", cyrillic
device = files["CON.repatch"]
assert (device["preset"], device["renamedFrom"]) == ("named/CON_.fxp", "named/CON.fxp"), device
PY

"$convert" --out mirrored tree/sub >stdout.txt 2>stderr.txt
expect_status 2 $? "a folder whose patches are all in subfolders"
expect_line stderr.txt "murik-convert: tree/sub holds no .repatch files itself, only its subfolders do: add --recursive to convert them" \
  "a folder whose patches are all in subfolders"

# A typed mistake is a usage error, said before anything is converted or written.
"$convert" --out out missing.repatch >stdout.txt 2>stderr.txt
expect_status 2 $? "a missing patch"
expect_line stderr.txt "murik-convert: missing.repatch: no such file or folder" "a missing patch"
[ -s stdout.txt ] && fail "a missing patch printed on standard output: $(cat stdout.txt)"

"$convert" >stdout.txt 2>stderr.txt
expect_status 2 $? "no PATH"
[ -s stdout.txt ] && fail "a usage error printed on standard output"
head -n 1 stderr.txt | grep -q "^murik-convert: " || fail "a usage error's first line: $(head -n 1 stderr.txt)"
grep -q -- "--recursive" stderr.txt || fail "a usage error shows no usage"

"$convert" --no-such-option in >/dev/null 2>&1
expect_status 2 $? "an unknown option"

# A file whose name starts with a dash is read as an option; the message says how to give it.
cp "in/Warm Pad.repatch" -- -x.repatch
"$convert" -x.repatch >stdout.txt 2>stderr.txt
expect_status 2 $? "a leading dash"
expect_line stderr.txt "murik-convert: unknown option -x.repatch: a file whose name starts with '-' is given as ./-x.repatch or after --" \
  "a leading dash"
mkdir dashed
"$convert" --out dashed ./-x.repatch >stdout.txt 2>&1
expect_status 0 $? "a leading dash given as ./-x.repatch"
"$convert" --out dashed -- -x.repatch >stdout.txt 2>&1
expect_status 0 $? "a leading dash given after --"
[ "$(ls dashed)" = "-x.fxp" ] || fail "a leading dash: dashed holds [$(ls dashed)]"

# Names no Windows holds are written with a '_' in place of each refused character; a backslash
# is part of a name here, so a folder "sub\" and a file "sub\inner.repatch" beside it convert
# once each.
mkdir -p 'refused/sub\'
for name in 'Lead:Colon?' 'pipe|star*' 'back\slash' 'sub\inner' 'sub\/inner'; do cp "in/Warm Pad.repatch" "refused/$name.repatch"; done
"$convert" --recursive --out refused-out refused >stdout.txt 2>&1
expect_status 0 $? "names no Windows holds"
expect_line stdout.txt 'converted refused/back\slash.repatch -> refused-out/back_slash.fxp (back\slash.fxp is a name Windows cannot hold)' \
  "a backslash in a name"
expect_line stdout.txt 'converted refused/sub\/inner.repatch -> refused-out/sub_/inner.fxp (refused-out/sub\/inner.fxp is a name Windows cannot hold)' \
  "a backslash in a folder's name"
expect_line stdout.txt "5 patches: 5 converted (5 renamed), 0 failed." "names no Windows holds"
expect_line stdout.txt "Report: refused-out/Murik RE Converter report.txt" "names no Windows holds"
[ "$(cd refused-out && find . -type f ! -name '.murik-presets*' | LC_ALL=C sort | tr '\n' '|')" = "./Lead_Colon_.fxp|./Murik RE Converter report.txt|./back_slash.fxp|./pipe_star_.fxp|./sub_/inner.fxp|./sub_inner.fxp|" ] ||
  fail "names no Windows holds gave [$(cd refused-out && find . -type f ! -name '.murik-presets*' | LC_ALL=C sort | tr '\n' '|')]"

"$convert" --version >stdout.txt 2>&1
expect_status 0 $? "--version"
grep -q "^murik-convert [0-9]" stdout.txt || fail "--version: $(cat stdout.txt)"

"$convert" '-?' >stdout.txt 2>&1
expect_status 0 $? "-?"
grep -q -- "--recursive" stdout.txt || fail "-? shows no help: $(cat stdout.txt)"

[ "$failures" -eq 0 ] && echo "murik-convert: all checks passed"
exit $((failures > 0))
