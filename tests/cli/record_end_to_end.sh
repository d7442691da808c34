#!/usr/bin/env bash
# One export folder kept for a library over months with murik-convert, natively or under Wine
# (the program a .exe): banks converted one at a time, patches added, reordered, edited, renamed
# and moved, a damaged record, runs at once, runs killed half way. No preset of a present patch
# is lost or moved, and what the runs met is told in their words.
#   record_end_to_end.sh EXAMPLES_FOLDER [--beside NATIVE_MURIK_CONVERT] [WINE_RUN WINE_DIR] MURIK_CONVERT
# With --beside (under Wine), a native run converts into the same folder at the same time.
set -uo pipefail

usage="usage: record_end_to_end.sh EXAMPLES_FOLDER [--beside NATIVE_MURIK_CONVERT] [WINE_RUN WINE_DIR] MURIK_CONVERT"
examples=$(cd "${1:?$usage}" && pwd)
shift
native=
if [ "${1:-}" = --beside ]; then
  native=${2:?$usage}
  shift 2
  [ -x "$native" ] || native=  # told as skipped at the end
fi
program=("$@")
[ ${#program[@]} -ge 1 ] || { echo "$usage"; exit 2; }
last=${program[$((${#program[@]} - 1))]}
program[$((${#program[@]} - 1))]=$(readlink -f "$last")
wine=0
[[ $last == *.exe ]] && wine=1
[ "$wine" = 0 ] || program[0]=$(readlink -f "${program[0]}")
work=$(mktemp -d /tmp/murik-record.XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"
cd "$work"

sep=/
[ "$wine" = 1 ] && sep='\'
# A path as the program prints it, relative to the work folder.
shown() { local path=$1; printf '%s' "${path//\//$sep}"; }
convert() { "${program[@]}" "$@" 2>&1 | tr -d '\r' >"$work/stdout.txt"; return "${PIPESTATUS[0]}"; }
expect() { expect_line "$work/stdout.txt" "$1" "$2"; }
# A file's digest; a missing file's is a word no file has, and says so.
digest() { if [ -f "$1" ]; then sha256sum "$1" | cut -d' ' -f1; else echo "FAIL: no file $1" >&2; echo "missing $RANDOM"; fi; }
# Each preset below a folder with its digest, one per line: what must not change.
presets_of() { (cd "$1" && find . -name '*.fxp' -type f -exec sha256sum {} + | LC_ALL=C sort -k2); }
# A patch of its own sound: the value of field 36 (0 to 96) and of field 35 (0 to 8).
patch() {
  local file=$1 sound=$2
  mkdir -p "$(dirname "$file")"
  awk -v a=$((sound % 97)) -v b=$((sound / 97 % 9)) 'NR == 111 { print b; next } NR == 114 { print a; next } { print }' \
    "$examples/Warm Pad.repatch" >"$file"
}
# The record of FOLDER is whole, each entry a preset there with the digest of the file as it
# stands; with "all", every preset there has its entry.
check_record() {
  local folder=$1 what=$2 all=${3:-}
  python3 - "$folder" "$all" <<'PY' || fail "$what: the record of $folder does not match its presets"
import hashlib, os, sys
folder, every = sys.argv[1], sys.argv[2] == "all"
lines = open(os.path.join(folder, ".murik-presets"), "rb").read().decode("utf-8").split("\n")
assert lines[0] == "Murik RE Converter record of presets, version 1" and lines[-1] == "", lines[:1]
names = set()
for line in lines[1:-1]:
    name, source, digest = line.split("\t")
    assert name not in names, "twice: " + name
    names.add(name)
    assert hashlib.sha256(open(os.path.join(folder, name), "rb").read()).hexdigest() == digest, name
presets = {n for n in os.listdir(folder) if n.endswith(".fxp")}
assert names <= presets and (presets == names or not every), sorted(presets ^ names)[:5]
PY
}

# 1. Two banks each hold an Init; one bank at a time into one folder.
patch A/Init.repatch 1
patch B/Init.repatch 2
convert --out X A
init_a=$(digest X/Init.fxp)
convert --out X B
expect_status 0 $? "the second bank"
expect "converted $(shown B/Init.repatch) -> $(shown "X/Init (2).fxp") (Init.fxp holds another patch's preset)" "the second bank"
expect "1 patch: 1 converted (1 renamed), 0 failed; 1 preset of another patch kept." "the second bank"
[ "$(digest X/Init.fxp)" = "$init_a" ] || fail "the second bank replaced the first bank's Init.fxp"
before=$(presets_of X)
convert --out X A
convert --out X B
[ "$(presets_of X)" = "$before" ] || fail "running the banks again moved a preset"
check_record X "two banks" all

# 2. A new, different patch WARM PAD beside Warm Pad (on Linux two files; under Wine both show).
patch "Pads/Warm Pad.repatch" 3
convert --out out Pads
warm=$(digest "out/Warm Pad.fxp")
patch "Pads/WARM PAD.repatch" 4
convert --out out Pads
expect "converted $(shown "Pads/WARM PAD.repatch") -> $(shown "out/WARM PAD (2).fxp") (Warm Pad.fxp holds another patch's preset)" \
  "a patch added in capitals"
expect "converted $(shown "Pads/Warm Pad.repatch") -> $(shown "out/Warm Pad.fxp")" "a patch added in capitals"
[ "$(digest "out/Warm Pad.fxp")" = "$warm" ] || fail "adding WARM PAD moved Warm Pad's preset"

# 3. A new patch whose name agrees with an older one's in its first 27 bytes.
patch "Long/Very Long Name abcdefghijab 1.repatch" 5
convert --out long-out Long
first=$(digest "long-out/Very Long Name abcdefghi.fxp")
patch "Long/Very Long Name abcdefghijab 2.repatch" 6
convert --out long-out Long
expect "converted $(shown "Long/Very Long Name abcdefghijab 2.repatch") -> $(shown "long-out/Very Long Name abcde (2).fxp") (Very Long Name abcdefghi.fxp was taken by an earlier patch of this run)" \
  "27 bytes alike"
[ "$(digest "long-out/Very Long Name abcdefghi.fxp")" = "$first" ] || fail "27 bytes alike: the first patch's preset was replaced"

# 4. The same two files in the other order: Init.fxp and Init (2).fxp do not swap.
convert --out Y A/Init.repatch B/Init.repatch
before=$(presets_of Y)
convert --out Y B/Init.repatch A/Init.repatch
expect "converted $(shown B/Init.repatch) -> $(shown "Y/Init (2).fxp") (Init.fxp holds another patch's preset)" "the other order"
[ "$(presets_of Y)" = "$before" ] || fail "the other order swapped the presets"

# 6. Subfolders lib/Soft and lib/SOFT share the mirrored folder out/Soft.
patch "lib/Soft/Brightness Lead Version 2 A.repatch" 7
convert --recursive --out mirrored lib
soft=$(digest "mirrored/Soft/Brightness Lead Version .fxp")
patch "lib/SOFT/Brightness Lead Version 2 B.repatch" 8
convert --recursive --out mirrored lib
expect_status 0 $? "folders that differ in case"
[ "$(digest "mirrored/Soft/Brightness Lead Version .fxp")" = "$soft" ] || fail "folders that differ in case: another patch's preset was replaced"
[ "$(cd mirrored && find . -mindepth 1 -type d)" = ./Soft ] ||
  fail "folders that differ in case: mirrored holds [$(cd mirrored && find . -mindepth 1 -type d | tr '\n' ' ')]"
[ "$(find mirrored -name '*.fxp' | wc -l)" = 2 ] || fail "folders that differ in case: $(find mirrored -name '*.fxp')"

# An edited patch updates its own preset in place; --check says it would.
patch "Pads/Warm Pad.repatch" 9
convert --check --out out Pads
expect "2 patches: 2 checked (1 renamed), 0 failed; 1 preset of another patch kept; would replace 2 older presets of the same patches." \
  "--check of an edited patch"
[ "$(digest "out/Warm Pad.fxp")" = "$warm" ] || fail "--check wrote a preset"
convert --out out Pads
[ "$(digest "out/Warm Pad.fxp")" != "$warm" ] || fail "the edited patch did not update its preset"
[ ! -e "out/Warm Pad (3).fxp" ] || fail "the edited patch's preset moved"
check_record out "an edited patch" all

# A library moved to another folder keeps its names: the same bytes are its presets.
mv Pads Moved
before=$(presets_of out)
convert --out out Moved
[ "$(presets_of out)" = "$before" ] || fail "the moved library got other names"
grep -qF "$(shown Moved/)" out/.murik-presets || fail "the record does not name the moved sources"

# A renamed patch keeps its old preset, listed as one whose patch is gone.
patch "Renamed/Warm Pad.repatch" 20
patch "Renamed/Bass.repatch" 21
convert --out renamed-out Renamed
mv "Renamed/Warm Pad.repatch" "Renamed/Soft Pad.repatch"
convert --out renamed-out Renamed
expect "converted $(shown "Renamed/Soft Pad.repatch") -> $(shown "renamed-out/Soft Pad.fxp")" "a renamed patch"
expect "2 patches: 2 converted, 0 failed, 1 preset whose patch is gone; 1 older preset of the same patch replaced." \
  "a renamed patch"
[ -f "renamed-out/Warm Pad.fxp" ] || fail "the renamed patch's old preset is gone"
tr -d '\r' <"renamed-out/Murik RE Converter report.txt" >report.txt
expect_line report.txt "1 preset whose patch is no longer there (kept):" "a renamed patch"
expect_line report.txt "    Warm Pad.fxp" "a renamed patch"
convert --json --out renamed-out Renamed
python3 - stdout.txt <<'PY' || fail "--json of a renamed patch"
import json, sys
report = json.load(open(sys.argv[1]))
orphan, = report["orphans"]
assert orphan["preset"].endswith("Warm Pad.fxp") and orphan["source"].endswith("Warm Pad.repatch"), orphan
assert [f["heldBy"] for f in report["files"]] == [None, None], report["files"]
PY
convert --json --out out Moved
python3 - stdout.txt <<'PY' || fail "--json of a name held by another patch's preset"
import json, sys
assert [f["heldBy"] for f in json.load(open(sys.argv[1]))["files"]] == ["preset", None]
PY

# What holds a wanted name is told by its kind.
mkdir -p kinds/Folder.fxp
printf 'my notes' >kinds/Notes.fxp
patch kinds-in/Folder.repatch 10
patch kinds-in/Notes.repatch 11
convert --out kinds kinds-in
expect "converted $(shown kinds-in/Folder.repatch) -> $(shown "kinds/Folder (2).fxp") (Folder.fxp is a folder)" "a folder on a name"
expect "converted $(shown kinds-in/Notes.repatch) -> $(shown "kinds/Notes (2).fxp") (Notes.fxp is a file of yours)" "a file on a name"
[ "$(cat kinds/Notes.fxp)" = "my notes" ] || fail "a file of yours was replaced"

# A record that cannot be read is said, replaces nothing and is written anew.
for damage in newer cut foreign; do
  case $damage in
    newer) printf 'Murik RE Converter record of presets, version 2\n' >X/.murik-presets ;;
    cut) head -c 100 X/.murik-presets >cut.txt && mv cut.txt X/.murik-presets ;;
    foreign) printf 'PK\003\004' >X/.murik-presets ;;
  esac
  patch B/Init.repatch $((12 + ${#damage}))  # edited: its preset differs now
  before=$(digest "X/Init (2).fxp")
  convert --out X B
  expect_status 0 $? "a $damage record"
  expect "the record of presets in X could not be read: nothing there is replaced in this conversion" "a $damage record"
  [ "$(digest "X/Init (2).fxp")" = "$before" ] || fail "a $damage record: a preset was replaced"
  grep -qxF "the record of presets in X could not be read: nothing there is replaced in this conversion" \
    <(tr -d '\r' <"X/Murik RE Converter report.txt") || fail "a $damage record: the report does not say so"
  check_record X "a $damage record"
done
convert --out X A
check_record X "after the damaged records"
grep -qF "$(shown A/Init.repatch)" X/.murik-presets || fail "after the damaged records A's Init.fxp was not found again"

# 5. Runs at once into one folder, their names clashing at 24 characters: none loses a preset.
each=200
[ "$wine" = 1 ] && each=2000
for bank in A B C; do
  mkdir -p "at-once/$bank"
  for ((i = 0; i < each; i++)); do
    printf -v name '%04d Shared Prefix Of 2 ch%s' "$i" "$bank"
    cp "$work/B/Init.repatch" "at-once/$bank/$name.repatch"
  done
done
# copies of one patch: the sources differ by name, which each preset holds, so none is another's
run_at_once() {
  local folder=$1
  shift
  local pids=() bank status=0
  for bank in "$@"; do
    "${program[@]}" --quiet --out "$folder" "at-once/$bank" >"$work/at-once-$bank.txt" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  return $status
}
run_at_once together A B || fail "two runs at once: $(head -3 at-once-A.txt at-once-B.txt)"
[ "$(find together -name '*.fxp' | wc -l)" = $((2 * each)) ] ||
  fail "two runs at once left $(find together -name '*.fxp' | wc -l) of $((2 * each)) presets"
check_record together "two runs at once" all

# Three runs at once over the three banks, twins of one another, checked byte for byte against
# the same banks converted one after another into a folder of the same name.
run_at_once three A B C || fail "three runs at once: $(head -3 at-once-A.txt)"
mv three three-at-once
for bank in A B C; do "${program[@]}" --quiet --out three "at-once/$bank" >/dev/null 2>&1; done
python3 - three-at-once three <<'PY' || fail "three runs at once: a preset is lost or differs"
import os, sys
def by_source(folder):
    found = {}
    for line in open(os.path.join(folder, ".murik-presets"), encoding="utf-8").read().split("\n")[1:-1]:
        name, source, digest = line.split("\t")
        found[source] = open(os.path.join(folder, name), "rb").read()
    return found
at_once, alone = by_source(sys.argv[1]), by_source(sys.argv[2])
assert len(alone) == len(at_once), (len(alone), len(at_once))
assert all(at_once[s] == alone[s] for s in alone), [s for s in alone if at_once.get(s) != alone[s]][:3]
PY
check_record three-at-once "three runs at once" all

# A run killed at random points, then run again: the same presets, under the same names, as a
# run never stopped. Its folder holds twins: each name three times over, alike in 24 characters.
mkdir twins
for bank in A B C; do
  for ((i = 0; i < 200; i++)); do
    printf -v name '%04d Shared Prefix Of 2 ch%s' "$i" "$bank"
    cp "at-once/$bank/$name.repatch" twins/
  done
done
"${program[@]}" --quiet --out killed twins >/dev/null 2>&1
mv killed reference
for attempt in 1 2 3 4 5; do
  "${program[@]}" --quiet --out killed twins >/dev/null 2>&1 &
  victim=$!
  sleep "0.$((RANDOM % 9 + 1))"
  kill -9 "$victim" 2>/dev/null
  wait "$victim" 2>/dev/null
done
"${program[@]}" --quiet --out killed twins >/dev/null 2>&1 || fail "the run after the killed ones failed"
python3 - reference killed <<'PY' || fail "runs killed half way: a preset is lost, moved or differs"
import os, sys
def presets(folder):
    return {n: open(os.path.join(folder, n), "rb").read() for n in os.listdir(folder) if n.endswith(".fxp")}
reference, after = presets(sys.argv[1]), presets(sys.argv[2])
assert len(reference) == 600, len(reference)
assert reference == after, sorted(n for n in reference if after.get(n) != reference[n])[:3]
PY
check_record killed "runs killed half way" all

# 7. Temporaries: an ended run's is removed once an hour old, whatever its process number; a
# fresh one may be a live run's in another process space and stays.
touch "X/~murik-32-5.tmp" && touch -d '2 hours ago' "X/~murik-32-6.tmp"
convert --out X A
expect "removed 1 temporary file of ended runs from X" "a killed run's temporary"
[ -e "X/~murik-32-5.tmp" ] || fail "a temporary written just now was removed"
[ ! -e "X/~murik-32-6.tmp" ] || fail "a temporary two hours old stayed"

# 7. A Wine run beside a live native run into the same folder: both convert every preset.
if [ -n "$native" ]; then
  "$native" --quiet --out beside at-once/A >native.txt 2>&1 &
  native_pid=$!
  "${program[@]}" --quiet --out beside at-once/B >wine.txt 2>&1
  wine_status=$?
  wait "$native_pid"
  native_status=$?
  [ "$native_status" = 0 ] || fail "the native run beside a Wine run: $(head -3 native.txt)"
  [ "$wine_status" = 0 ] || fail "the Wine run beside a native run: $(head -3 wine.txt)"
  [ "$(find beside -name '*.fxp' | wc -l)" = $((2 * each)) ] ||
    fail "a native and a Wine run at once left $(find beside -name '*.fxp' | wc -l) of $((2 * each)) presets"
  check_record beside "a native and a Wine run at once" all
elif [ "$wine" = 1 ]; then
  echo "skipped: no native murik-convert to run beside the Wine one (build the linux preset)"
fi

[ "$failures" -eq 0 ] && echo "record of presets end to end: all checks passed"
exit $((failures > 0))
