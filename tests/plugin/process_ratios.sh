#!/bin/sh
# Runs the processing benchmark and prints the two ratios it is judged by: an empty event table
# against a plain copy, and 250 pending events against the empty table. Each time is the best
# of 10 interleaved runs, the estimate least disturbed by other work on the machine.
# Usage: tests/plugin/process_ratios.sh [path to plugin_benchmark]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
benchmark=${1:-$here/../../build/linux/tests/plugin/plugin_benchmark}
if [ ! -x "$benchmark" ]; then
  echo "process_ratios: no benchmark at $benchmark; build the linux preset first" >&2
  exit 1
fi
"$benchmark" --benchmark_min_time=0.1 --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_format=json | python3 -c '
import json, sys
best = {}
for run in json.load(sys.stdin)["benchmarks"]:
    if run.get("run_type") == "iteration":
        name = run["run_name"]
        best[name] = min(best.get(name, float("inf")), run["real_time"])
for frames in (64, 1024):
    copy, empty, pending = (best[f"{name}/{frames}"] for name in ("plainCopy", "emptyTable", "pendingEvents"))
    print(f"{frames:5d} frames: empty table / plain copy = {empty / copy:.2f} (goal 1.5), "
          f"250 pending / empty table = {pending / empty:.2f} (goal 2.0)   "
          f"[{copy:.1f} / {empty:.1f} / {pending:.1f} ns]")
'
