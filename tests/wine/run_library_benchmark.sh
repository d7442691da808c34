#!/usr/bin/env bash
# A library converted through the plug-in under Wine (dropped on the editor, CONVERT clicked)
# against murik-convert.exe --recursive on the same library under Wine, in one run; prints the
# ratio of the two. Goal: at most 1.5. A report, not a test: it never fails on the ratio.
#   tests/wine/run_library_benchmark.sh [BANKS]   (default 9: 5,257 patches; needs the windows preset built)
# In ctest, run_library_benchmark.sh BANKS WINE_DIR LIBRARY_HOST DLL MURIK_CONVERT uses the
# suite's Wine and programs.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
root=$(cd "$here/../.." && pwd)
banks=${1:-9}
wine_dir=${2:-}
host=${3:-$root/build/windows/tests/wine/library_host.exe}
dll=${4:-$root/build/windows/Murik_RE_Converter.dll}
convert=${5:-$root/build/windows/murik-convert.exe}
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
windows() { printf 'Z:%s' "${1//\//\\}"; }
milliseconds() { echo $((($(date +%s%N) - $1) / 1000000)); }

library="$work/Factory Library"
eval "$(python3 "$here/make_library.py" "$library" "$banks")" || exit 1
mkdir "$work/out"
out_text=$(windows "$work/out")

# A fresh prefix is busy for a while after it starts, and the patches are read from disk the
# first time: one checking run first, timed by neither side.
"$run" "$wine_dir" "$convert" --recursive --quiet --check "$(windows "$library")" >"$work/check.txt" 2>&1
# Each side writes its presets through to the disk: neither pays for the other's unwritten data.
sync

output=$("$run" "$wine_dir" "$host" benchmark "$dll" "$(windows "$work")" "$(windows "$library")" - "$out_text" \
  "$library_patches" "$library_other" "$library_failed" "$library_out_of_range" "$library_renamed")
status=$?
plugin_ms=$(sed -n 's/^plugin_ms=\([0-9]*\).*/\1/p' <<<"$output")
[ "$status" -eq 0 ] && [ -n "$plugin_ms" ] || { echo "run_library_benchmark: library_host.exe failed ($status): $output" >&2; exit 1; }
# The presets' own times tell how long each side wrote them, free of the boxes around the
# plug-in's run and of starting the program: from the first preset written to the last.
writing_ms() { find "$1" -name '*.fxp' -printf '%T@\n' | sort -n | sed -n '1p;$p' | tr '\n' ' ' | awk '{printf "%d", ($2 - $1) * 1000}'; }
plugin_presets=$(find "$work/out" -name '*.fxp' | wc -l)
plugin_writing_ms=$(writing_ms "$work/out")
# A folder that once held thousands of files stays slow to search under Wine: a fresh one for the other side.
mv "$work/out" "$work/from-plugin"
mkdir "$work/out"
sync

# Into a file: Windows takes NUL for a terminal, and the program would count its progress there.
started=$(date +%s%N)
"$run" "$wine_dir" "$convert" --recursive --quiet --out "$out_text" "$(windows "$library")" >"$work/cli.txt" 2>&1
cli_ms=$(milliseconds "$started")
cli_presets=$(find "$work/out" -name '*.fxp' | wc -l)
cli_writing_ms=$(writing_ms "$work/out")

python3 - "$library_patches" "$plugin_presets" "$cli_presets" "$plugin_writing_ms" "$cli_writing_ms" "$plugin_ms" "$cli_ms" <<'PY'
import sys
patches, plugin_presets, cli_presets, plugin, cli, plugin_run, cli_process = map(int, sys.argv[1:])
print(f"a library of {patches} patches under Wine; presets written: {plugin_presets} by the plug-in, {cli_presets} by murik-convert.exe")
print(f"  from the first preset to the last:")
print(f"    plug-in, dropped and converted:  {plugin:>7} ms  {patches / max(plugin, 1) * 1000:>8.0f} patches/s")
print(f"    murik-convert.exe --recursive:   {cli:>7} ms  {patches / max(cli, 1) * 1000:>8.0f} patches/s")
print(f"    plug-in / murik-convert.exe:     {plugin / max(cli, 1):>7.2f}  (goal: at most 1.5)")
print(f"  as a person sees it: the plug-in from the start box's answer to the last box {plugin_run} ms,")
print(f"  murik-convert.exe from its start to its end {cli_process} ms: {plugin_run / max(cli_process, 1):.2f}")
PY
