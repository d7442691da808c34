#!/usr/bin/env bash
# murik-convert with --jobs 1, 3, 8 and its default over one library (failures, renames, twins,
# names that clash once case is folded, values out of range, a patch given twice, presets of
# other patches and a file of the user's in the way, a record in place, a patch gone since):
# every preset, record, line, JSON report and report file is the same, byte for byte, whatever
# the number of jobs. Natively, a parallel run stopped by Ctrl-C leaves no preset half-written
# and none but those the serial run writes, and a run after it ends as the serial one.
# Natively, or under Wine when the program is a .exe.
#   jobs_end_to_end.sh EXAMPLES_FOLDER [WINE_RUN...] MURIK_CONVERT
set -uo pipefail

examples=$(cd "${1:?usage: jobs_end_to_end.sh EXAMPLES_FOLDER [WINE_RUN...] MURIK_CONVERT}" && pwd)
shift
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"
take_program "$@"
work=$(mktemp -d /tmp/murik-jobs.XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

# A patch of its own sound: the value of field 36 (0 to 96) and of field 35 (0 to 8, 9 is out
# of range).
patch() {
  local file=$1 sound=$2 field35=${3:-$(($2 / 97 % 9))}
  mkdir -p "$(dirname "$file")"
  awk -v a=$(($2 % 97)) -v b="$field35" 'NR == 111 { print b; next } NR == 114 { print a; next } { print }' \
    "$examples/Warm Pad.repatch" >"$file"
}
# Each file below a folder with its digest, the report's date left out: what must be the same.
tree_of() {
  (cd "$1" && find . -type f ! -name '*.lock' ! -name 'Murik RE Converter report.txt' -exec sha256sum {} + |
    LC_ALL=C sort -k2
   [ ! -f 'Murik RE Converter report.txt' ] || tr -d '\r' <'Murik RE Converter report.txt' | grep -v '^Date: ')
}
run() { "${program[@]}" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }
# A path as the program prints it.
shown() { local path=$1; printf '%s' "${path//\//$sep}"; }

# The library: 40 patches of their own sound in two banks with a subfolder, and the cases.
for i in $(seq 1 24); do patch "lib/Pads/Pad $i.repatch" "$i"; done
for i in $(seq 1 16); do patch "lib/Bass/Deep/Sub $i.repatch" $((100 + i)); done
patch "lib/Pads/Warm Pad.repatch" 201
patch "lib/Pads/WARM PAD.repatch" 202                            # the same name once case is folded
patch "lib/Pads/Brightness Lead Version 2 A.repatch" 203          # the same first 24 characters
patch "lib/Pads/Brightness Lead Version 2 B.repatch" 203          # and the same bytes
cp "lib/Pads/Pad 5.repatch" "lib/Pads/Twin of Pad 5.repatch"      # the same bytes as another
patch "lib/Pads/CON.repatch" 204                                  # a device name on Windows
patch "lib/Pads/Loud.repatch" 205 9                               # a value out of range
patch "lib/Bass/Louder.repatch" 206 9
: >"lib/Pads/Empty.repatch"                                       # failures
head -n 100 "lib/Pads/Pad 7.repatch" >"lib/Bass/Short.repatch"
sed '114s/.*/loud/' "lib/Pads/Pad 8.repatch" >"lib/Bass/Deep/Bad.repatch"

# The export folder as earlier runs left it: the record, another patch's Pad 3.fxp, a file of
# the user's on Pad 2.fxp, a preset whose patch is gone since.
patch "other/Pad 3.repatch" 300
patch "lib/Pads/Old.repatch" 301
run --jobs 1 --recursive --out out/Pads other >/dev/null
run --jobs 1 --recursive --out out lib >/dev/null || true
rm -f "out/Pads/Pad 1.fxp" "out/Pads/Pad 2.fxp" "lib/Pads/Old.repatch"
printf 'my own notes\n' >"out/Pads/Pad 2.fxp"
sed -i "/^Pad 4.fxp\t/d" out/Pads/.murik-presets                 # a record that misses an entry
cp -a out before

# The runs, each into the same folder as it stood, as the folder text is inside every preset.
each_run() {
  local name=$1
  shift
  rm -rf out
  cp -a before out
  run --recursive --out out "$@" lib "lib/Pads/Pad 9.repatch" >"$name.lines"
  echo "exit $?" >>"$name.lines"
  tree_of out >"$name.tree"
  rm -rf out
  cp -a before out
  run --recursive --json --out out "$@" lib "lib/Pads/Pad 9.repatch" >"$name.json"
  echo "exit $?" >>"$name.json"
  tree_of out >"$name.json-tree"
}
each_run serial --jobs 1
for jobs in 3 8 default; do
  if [ "$jobs" = default ]; then each_run "$jobs"; else each_run "$jobs" --jobs "$jobs"; fi
  for kind in lines tree json json-tree; do
    cmp -s "serial.$kind" "$jobs.$kind" ||
      { fail "--jobs $jobs: its $kind differ from --jobs 1's:"; diff "serial.$kind" "$jobs.$kind" | head -20; }
  done
done

# The serial run met every case, so the comparison above compares something.
for line in "failed $(shown lib/Pads/Empty.repatch): the patch is empty" \
  "skipped $(shown "lib/Pads/Pad 9.repatch"): given before as $(shown "lib/Pads/Pad 9.repatch")" \
  "converted $(shown "lib/Pads/Warm Pad.repatch") -> $(shown "out/Pads/Warm Pad (2).fxp") (WARM PAD.fxp was taken by an earlier patch of this run)" \
  "converted $(shown "lib/Pads/Pad 2.repatch") -> $(shown "out/Pads/Pad 2 (2).fxp") (Pad 2.fxp is a file of yours)" \
  "converted $(shown "lib/Pads/Pad 3.repatch") -> $(shown "out/Pads/Pad 3 (2).fxp") (Pad 3.fxp holds another patch's preset)" \
  "converted $(shown "lib/Pads/CON.repatch") -> $(shown out/Pads/CON_.fxp) (CON.fxp is a device name on Windows)" \
  "converted $(shown "lib/Pads/Brightness Lead Version 2 B.repatch") -> $(shown "out/Pads/Brightness Lead Vers (2).fxp") (Brightness Lead Version .fxp was taken by an earlier patch of this run)" \
  "exit 1"; do
  expect_line serial.lines "$line" "the serial run"
done
grep -q 'out of range\|beyond' serial.lines || fail "the serial run told no value out of range"
grep -q 'patch is gone' serial.lines || fail "the serial run told no preset whose patch is gone"

# Ctrl-C during a parallel run over a larger library, natively (a signal reaches a program
# under Wine another way): what it wrote is whole and what the serial run writes there.
if [[ $sep == / ]]; then
  python3 - "$examples/Warm Pad.repatch" <<'PY'
import os, sys
lines = open(sys.argv[1], "rb").read().split(b"\n")
for i in range(3000):
    bank = "big/Bank%d" % (i // 300)
    os.makedirs(bank, exist_ok=True)
    lines[110], lines[113] = b"%d" % (i // 97 % 9), b"%d" % (i % 97)
    open("%s/P %d.repatch" % (bank, i), "wb").write(b"\n".join(lines))
PY
  run --jobs 1 --recursive --no-report --out whole big >/dev/null
  mv whole whole.serial
  # started with Ctrl-C's signal as a terminal gives it, which a shell ignores in what it starts in
  # the background
  python3 -c 'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
    "${program[@]}" --jobs 8 --recursive --no-report --out whole big >/dev/null 2>&1 &
  runner=$!
  # as soon as its first preset is there
  until compgen -G 'whole/Bank0/*.fxp' >/dev/null || ! kill -0 "$runner" 2>/dev/null; do :; done
  kill -INT "$runner"
  wait "$runner"
  status=$?
  [ "$status" -eq 130 ] || fail "Ctrl-C: exit status $status, expected 130 (the run ended before the signal?)"
  written=$(find whole -name '*.fxp' | wc -l)
  [ "$written" -gt 0 ] && [ "$written" -lt 3000 ] || fail "Ctrl-C: $written presets written, expected some"
  while IFS= read -r -d '' preset; do
    cmp -s "$preset" "whole.serial/${preset#whole/}" || fail "Ctrl-C: $preset is not the serial run's"
  done < <(find whole -name '*.fxp' -print0)
  temporaries=$(find whole -name '~murik-*.tmp' | wc -l)
  [ "$temporaries" -le 8 ] || fail "Ctrl-C: $temporaries temporaries left, at most the one each of the 8 jobs was writing"
  run --recursive --no-report --out whole big >/dev/null
  [ "$(cd whole && find . -name '*.fxp' -exec sha256sum {} + | LC_ALL=C sort -k2)" = \
    "$(cd whole.serial && find . -name '*.fxp' -exec sha256sum {} + | LC_ALL=C sort -k2)" ] ||
    fail "Ctrl-C: the run after it did not end as the serial run"
fi

exit $((failures > 0))
