#!/usr/bin/env bash
# murik-convert against what a file system can hold besides patches: fifos, devices, links to
# nothing and to folders, a gigabyte line, temporaries of runs that were killed, and an output
# that cannot be written. Nothing hangs, nothing eats memory, every entry is accounted for.
#   hostile_files.sh MURIK_CONVERT EXAMPLES_FOLDER
set -uo pipefail

convert=$(readlink -f "${1:?usage: hostile_files.sh MURIK_CONVERT EXAMPLES_FOLDER}")
examples=$(cd "${2:?usage: hostile_files.sh MURIK_CONVERT EXAMPLES_FOLDER}" && pwd)
work=$(mktemp -d)
live=
trap '[ -n "$live" ] && kill "$live" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

# The guard only catches a run that never ends; a sound one ends at once.
guarded() { timeout 60 "$convert" "$@"; }

cd "$work"
mkdir lib out
cp "$examples/Warm Pad.repatch" lib/
mkfifo lib/Fifo.repatch
ln -s /dev/zero lib/Zero.repatch
ln -s gone.repatch lib/Gone.repatch
mkdir lib/Folder.repatch
mkdir -p elsewhere/Bank
ln -s ../elsewhere/Bank lib/Linked

# Given by name, each fails at once and says why, in the system's words and in plain words.
device="what stands under the patch's name is a device or a pipe, not a file; nothing was read from it"
guarded --out out lib/Fifo.repatch lib/Zero.repatch >stdout.txt 2>&1
expect_status 1 $? "a fifo and a /dev/zero link given"
expect_line stdout.txt "failed lib/Fifo.repatch: $device" "a fifo given"
expect_line stdout.txt "failed lib/Zero.repatch: $device" "a /dev/zero link given"

# Scanned, every entry named as a patch has its line, and the linked folder is listed.
guarded --recursive --out out lib >stdout.txt 2>&1
expect_status 1 $? "a scanned folder of hostile entries"
expect_line stdout.txt "converted lib/Warm Pad.repatch -> out/Warm Pad.fxp" "a scan"
expect_line stdout.txt "failed lib/Fifo.repatch: $device" "a fifo scanned"
expect_line stdout.txt "failed lib/Zero.repatch: $device" "a /dev/zero link scanned"
expect_line stdout.txt "failed lib/Gone.repatch: the patch is a link to a file that is not there (cannot read the patch: a link to nothing)" \
  "a dangling link scanned"
expect_line stdout.txt "skipped lib/Linked: a linked folder is not entered" "a linked folder scanned"
expect_line stdout.txt "5 patches: 1 converted, 3 failed, 1 skipped." "a scan of hostile entries"
guarded --out out lib >stdout.txt 2>&1
expect_line stdout.txt "failed lib/Folder.repatch: the patch is a folder, not a file" \
  "a folder so named, not entered"
guarded --json --recursive --out out lib >report.json 2>&1
python3 - report.json <<'PY' || fail "--json of hostile entries"
import json, sys
report = json.load(open(sys.argv[1]))
status = {f["source"]: (f["status"], f["reason"] if f["status"] == "skipped" else f["error"]) for f in report["files"]}
assert status["lib/Linked"] == ("skipped", "a linked folder is not entered"), status
assert status["lib/Gone.repatch"] == ("failed", "cannot read the patch: a link to nothing"), status
assert all(f["reason"] for f in report["files"] if f["status"] == "failed"), report["files"]
assert (report["converted"], report["failed"], report["skipped"]) == (1, 3, 1), report
PY

# A gigabyte line, a sparse file, is read in a small address space where the system allows one
# to be set (sanitizers reserve terabytes of it).
head -n 23 "$examples/Warm Pad.repatch" >giant.repatch
truncate -s +1G giant.repatch
{ printf '\n'; tail -n +25 "$examples/Warm Pad.repatch"; } >>giant.repatch
if grep -q __asan_init "$convert"; then limit=unlimited; else limit=262144; fi
(ulimit -v "$limit" && exec timeout 60 "$convert" --out out giant.repatch) >stdout.txt 2>&1
expect_status 1 $? "a gigabyte line"
expect_line stdout.txt "failed giant.repatch: line 24 is longer than 64 KB where a whole number belongs" \
  "a gigabyte line"

# Temporaries: one that an ended run wrote two hours ago goes; one written just now stays, whether
# its process looks ended (it may run in another process space: Wine, another machine) or not.
sleep 0 & dead=$!
wait "$dead"
sleep 300 & live=$!
mkdir -p kept
touch "kept/~murik-$dead-3.tmp" "kept/~murik-$live-4.tmp"
touch -d '2 hours ago' "kept/~murik-$dead-4.tmp"
guarded --out kept "lib/Warm Pad.repatch" >stdout.txt 2>&1
expect_status 0 $? "a run beside temporaries"
expect_line stdout.txt "removed 1 temporary file of ended runs from kept" "a dead run's temporary"
expect_line stdout.txt "1 patch: 1 converted, 0 failed; 1 temporary file removed." "the totals count it"
[ ! -e "kept/~murik-$dead-4.tmp" ] || fail "a dead process's temporary stayed"
[ -e "kept/~murik-$dead-3.tmp" ] || fail "a temporary written just now was removed"
[ -e "kept/~murik-$live-4.tmp" ] || fail "a live process's temporary was removed"
touch -d '2 hours ago' "kept/~murik-$dead-5.tmp"
guarded --check --out kept "lib/Warm Pad.repatch" >stdout.txt 2>&1
[ -e "kept/~murik-$dead-5.tmp" ] || fail "--check removed a temporary"
guarded --json --out kept "lib/Warm Pad.repatch" >report.json 2>&1
python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); assert r["removedTemporaries"] == 1, r' report.json ||
  fail "--json does not count the removed temporary"
[ -e "kept/~murik-$live-4.tmp" ] || fail "a live process's temporary was removed by the second run"

# A lost output is an error of its own.
guarded --json --out out "lib/Warm Pad.repatch" >/dev/full 2>stderr.txt
expect_status 3 $? "--json into /dev/full"
grep -q "^murik-convert: .*output could not be written" stderr.txt || fail "/dev/full: stderr says $(cat stderr.txt)"
guarded --out out "lib/Warm Pad.repatch" >/dev/full 2>/dev/full
expect_status 3 $? "both outputs into /dev/full"
python3 - "$convert" "$work/out" "$work/lib/Warm Pad.repatch" <<'PY' || fail "a closed pipe"
import os, subprocess, sys
reader, writer = os.pipe()
os.close(reader)
ended = subprocess.run(sys.argv[1:2] + ["--out", sys.argv[2], sys.argv[3]], stdout=writer, stderr=subprocess.PIPE, timeout=60)
assert ended.returncode == 3, ended
assert b"output could not be written" in ended.stderr, ended.stderr
PY

[ "$failures" -eq 0 ] && echo "hostile files: all checks passed"
exit $((failures > 0))
