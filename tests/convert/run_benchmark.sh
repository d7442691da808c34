#!/usr/bin/env bash
# Converts a batch of generated patches and prints patches per second and the ratio of each
# conversion to only reading the same files; then the same batch as a library run (naming against
# the folder and its record of presets) into an empty folder and again into the folder that holds
# its presets.
#   tests/convert/run_benchmark.sh [PATCHES]   (default 3000; needs the linux preset built)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
programs=("$root/build/linux/tests/convert/conversion_benchmark" "$root/build/linux/tests/batch/library_benchmark")
reports=()
trap 'rm -f "${reports[@]}"' EXIT
for program in "${programs[@]}"; do
  [ -x "$program" ] || { echo "run_benchmark: build the linux preset first ($program is missing)" >&2; exit 1; }
  reports+=("$(mktemp)")
  "$program" --patches="${1:-3000}" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"${reports[-1]}"
done
python3 - "${reports[@]}" <<'PY'
import json, sys
runs = {}
for report in sys.argv[1:]:
    runs.update({b["run_name"]: b for b in json.load(open(report))["benchmarks"] if b.get("aggregate_name") == "median"})
reading = runs["readOnly/real_time"]["real_time"]
print(f"{'benchmark (median of 3)':<34}{'patches/s':>12}{'x reading':>11}")
for name, run in runs.items():
    print(f"{name.split('/')[0]:<34}{run['items_per_second']:>12.0f}{run['real_time'] / reading:>11.2f}")
PY
