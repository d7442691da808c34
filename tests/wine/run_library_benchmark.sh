#!/usr/bin/env bash
# A library converted through the plug-in under Wine (dropped on the editor, CONVERT clicked)
# against murik-convert.exe --recursive on the same library under Wine, in one run; prints the
# ratio of the two. Goal: at most 1.5. A report, not a test: it never fails on the ratio.
#   tests/wine/run_library_benchmark.sh [BANKS [ROUNDS]]   (default 9 banks: 5,257 patches, and 3
#   rounds; needs the windows preset built)
# In ctest, run_library_benchmark.sh BANKS ROUNDS WINE_DIR LIBRARY_HOST DLL MURIK_CONVERT uses the
# suite's Wine and programs.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
root=$(cd "$here/../.." && pwd)
banks=${1:-9}
rounds=${2:-3}
wine_dir=${3:-}
host=${4:-$root/build/windows/tests/wine/library_host.exe}
dll=${5:-$root/build/windows/Murik_RE_Converter.dll}
convert=${6:-$root/build/windows/murik-convert.exe}
for file in "$host" "$dll" "$convert"; do
  [ -f "$file" ] || { echo "run_library_benchmark: build the windows preset first ($file is missing)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/murik-library-benchmark.XXXXXX)
own_wine=false
if [ -z "$wine_dir" ]; then
  wine_dir="$work/wine"
  own_wine=true
  "$here/wine-env.sh" start "$wine_dir" >/dev/null || { echo "run_library_benchmark: Wine did not start" >&2; exit 1; }
fi
cleanup() {
  $own_wine && "$here/wine-env.sh" stop "$wine_dir" >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
run="$here/wine-run.sh"
. "$here/../checks.sh"
milliseconds() { echo $((($(date +%s%N) - $1) / 1000000)); }

library="$work/Factory Library"
eval "$(python3 "$here/make_library.py" "$library" "$banks")" || exit 1
out_text=$(windows "$work/out")

# A fresh prefix is busy for a while after it starts, and the patches are read from disk the
# first time: one checking run first, timed by neither side.
"$run" "$wine_dir" "$convert" --recursive --quiet --check "$(windows "$library")" >"$work/check.txt" 2>&1
# The presets' own times tell how long each side wrote them, free of the boxes around the
# plug-in's run and of starting the program: from the first preset written to the last.
writing_ms() { find "$1" -name '*.fxp' -printf '%T@\n' | sort -n | sed -n '1p;$p' | tr '\n' ' ' | awk '{printf "%d", ($2 - $1) * 1000}'; }
presets_in() { find "$1" -name '*.fxp' | wc -l; }
# A folder that once held thousands of files stays slow to search under Wine: each round
# writes into a fresh one, its presets written through to the disk before the next round, so
# that neither side pays for the other's unwritten data.
fresh_out() {
  rm -rf "$work/out"
  mkdir "$work/out"
  sync
}

# The sides take turns, and each one's median counts: the machine's other work comes and goes.
plugin_rounds=() cli_rounds=() seen_rounds=() process_rounds=()
for round in $(seq 1 "$rounds"); do
  fresh_out
  output=$("$run" "$wine_dir" "$host" benchmark "$dll" "$(windows "$work")" "$(windows "$library")" - "$out_text" \
    "$library_patches" "$library_other" "$library_failed" "$library_out_of_range" "$library_renamed")
  status=$?
  seen=$(sed -n 's/^plugin_ms=\([0-9]*\).*/\1/p' <<<"$output")
  [ "$status" -eq 0 ] && [ -n "$seen" ] || { echo "run_library_benchmark: library_host.exe failed ($status): $output" >&2; exit 1; }
  plugin_presets=$(presets_in "$work/out")
  plugin_rounds+=("$(writing_ms "$work/out")")
  seen_rounds+=("$seen")

  fresh_out
  # Its lines go into a file, as a script would keep them.
  started=$(date +%s%N)
  "$run" "$wine_dir" "$convert" --recursive --quiet --out "$out_text" "$(windows "$library")" >"$work/cli.txt" 2>&1
  process_rounds+=("$(milliseconds "$started")")
  cli_presets=$(presets_in "$work/out")
  cli_rounds+=("$(writing_ms "$work/out")")
done

python3 - "$library_patches" "$plugin_presets" "$cli_presets" "${plugin_rounds[*]}" "${cli_rounds[*]}" \
  "${seen_rounds[*]}" "${process_rounds[*]}" <<'PY'
import statistics
import sys
patches, plugin_presets, cli_presets = map(int, sys.argv[1:4])
plugin, cli, seen, process = ([int(n) for n in arg.split()] for arg in sys.argv[4:8])
median = lambda rounds: statistics.median(rounds)
print(f"a library of {patches} patches under Wine; presets written: {plugin_presets} by the plug-in, {cli_presets} by murik-convert.exe")
print(f"  from the first preset to the last, median of {len(plugin)} rounds (each round's ms):")
print(f"    plug-in, dropped and converted:  {median(plugin):>7.0f} ms  {patches / max(median(plugin), 1) * 1000:>8.0f} patches/s  {plugin}")
print(f"    murik-convert.exe --recursive:   {median(cli):>7.0f} ms  {patches / max(median(cli), 1) * 1000:>8.0f} patches/s  {cli}")
print(f"    plug-in / murik-convert.exe:     {median(plugin) / max(median(cli), 1):>7.2f}  (goal: at most 1.5)")
print(f"  as a person sees it: the plug-in from the start box's answer to the last box {median(seen):.0f} ms,")
print(f"  murik-convert.exe from its start to its end {median(process):.0f} ms: {median(seen) / max(median(process), 1):.2f}")
PY
