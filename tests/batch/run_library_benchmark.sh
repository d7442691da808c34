#!/usr/bin/env bash
# Runs a library of generated patches into an empty folder and again into the folder that holds
# their presets, and prints patches per second and the ratio of the second run to the first.
#   tests/batch/run_library_benchmark.sh [PATCHES]   (default 20000; needs the linux preset built)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program="$root/build/linux/tests/batch/library_benchmark"
[ -x "$program" ] || { echo "run_library_benchmark: build the linux preset first ($program is missing)" >&2; exit 1; }
report=$(mktemp)
trap 'rm -f "$report"' EXIT
"$program" --patches="${1:-20000}" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$report"
python3 - "$report" <<'PY'
import json, sys
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
first = runs["runIntoEmptyFolder/real_time"]["real_time"]
print(f"{'benchmark (median of 3)':<34}{'patches/s':>12}{'x first run':>13}")
for name, run in runs.items():
    print(f"{name.split('/')[0]:<34}{run['items_per_second']:>12.0f}{run['real_time'] / first:>13.2f}")
PY
