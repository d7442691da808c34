#!/usr/bin/env bash
# Runs the windows preset's tests again and again on a machine made busy on purpose, and says
# for each test how often it passed and failed and its slowest time beside its time limit, so
# that a test that fails by chance, or runs close to its limit, shows before CI meets it.
#   scripts/soak-windows-tests.sh [--runs N] [--at-once K] [--load P] [--out DIR]
#     --runs N     runs of `ctest --preset windows` in all (default 20)
#     --at-once K  runs going on at the same time (default 1); each of the K lanes is a tree of
#                  its own, exported from HEAD and built there, so that no two runs share a Wine
#                  prefix, an Xvfb display, an artefacts folder or a release archive
#     --load P     busy processes kept running meanwhile (default: one per core)
#     --out DIR    where the lanes and every run's log go (default build/soak)
# The exit status is 0 when every run passed.
set -euo pipefail

usage="usage: scripts/soak-windows-tests.sh [--runs N] [--at-once K] [--load P] [--out DIR]"
repo=$(cd "$(dirname "$0")/.." && pwd)
runs=20
at_once=1
load=$(nproc)
out=$repo/build/soak
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=${2:?$usage}; shift 2 ;;
    --at-once) at_once=${2:?$usage}; shift 2 ;;
    --load) load=${2:?$usage}; shift 2 ;;
    --out) out=${2:?$usage}; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
for number in "$runs" "$at_once" "$load"; do
  [[ $number =~ ^[0-9]+$ ]] || { echo "soak: $number is no count; $usage" >&2; exit 2; }
done
[ "$runs" -ge 1 ] && [ "$at_once" -ge 1 ] || { echo "soak: --runs and --at-once need at least 1" >&2; exit 2; }
[ -d "$repo/build/deps" ] || { echo "soak: $repo/build/deps is missing; run scripts/setup.sh first" >&2; exit 1; }
commit=$(git -C "$repo" rev-parse HEAD)
[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
  echo "soak: note: the working tree has changes that are not committed; the runs test HEAD, $commit"
mkdir -p "$out"
out=$(cd "$out" && pwd)
logs=$out/logs-$(date -u +%Y%m%dT%H%M%SZ)
mkdir -p "$logs"

# A lane: HEAD exported into a folder of its own, with the dependencies beside it, configured
# and built as the windows preset. A lane made before is brought up to HEAD.
make_lane() {
  local lane=$out/lane-$1
  rm -rf "$lane"
  mkdir -p "$lane/build"
  git -C "$repo" archive "$commit" | tar -x -C "$lane"
  ln -s "$repo/build/deps" "$lane/build/deps"
  (cd "$lane" && cmake --preset windows >"$logs/lane-$1-build.log" 2>&1 &&
    cmake --build --preset windows >>"$logs/lane-$1-build.log" 2>&1) ||
    { echo "soak: lane $1 did not build; see $logs/lane-$1-build.log" >&2; return 1; }
}

echo "soak: building $at_once lane(s) of commit $commit under $out"
for lane in $(seq 1 "$at_once"); do make_lane "$lane"; done

busy=()
stop_load() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_load EXIT
for _ in $(seq 1 "$load"); do
  (while :; do :; done) &
  busy+=($!)
done

# Each lane takes the runs k, k + K, k + 2K, ... one after the other.
run_lane() {
  local lane=$1 run started status
  for ((run = lane; run <= runs; run += at_once)); do
    started=$(date +%s)
    status=0
    (cd "$out/lane-$lane" && ctest --preset windows) >"$logs/run-$(printf %02d "$run").log" 2>&1 || status=$?
    echo "$status" >"$logs/run-$(printf %02d "$run").status"
    printf 'run %2d (lane %d): %s in %d s\n' "$run" "$lane" "$([ "$status" -eq 0 ] && echo passed || echo FAILED)" \
      "$(($(date +%s) - started))"
  done
}

echo "soak: $runs run(s) of ctest --preset windows, $at_once at once, under $load busy processes on $(nproc) cores;" \
  "logs in $logs"
started=$(date +%s)
lanes=()
for lane in $(seq 1 "$at_once"); do
  run_lane "$lane" &
  lanes+=($!)
done
for pid in "${lanes[@]}"; do wait "$pid"; done
stop_load
trap - EXIT
echo "soak: all runs took $(($(date +%s) - started)) s"

# The tests' time limits, as ctest knows them, then one row per test over every run's log.
(cd "$out/lane-1" && ctest --preset windows --show-only=json-v1) >"$logs/tests.json"
python3 - "$logs" "$runs" "$out/lane-1/CMakePresets.json" <<'EOF'
import glob, json, os, re, sys

logs, runs, presets = sys.argv[1], int(sys.argv[2]), sys.argv[3]
# a test without a TIMEOUT of its own has the preset's
preset = [p for p in json.load(open(presets))["testPresets"] if p["name"] == "windows"][0]
default_limit = preset.get("execution", {}).get("timeout")
limits = {}
for test in json.load(open(os.path.join(logs, "tests.json")))["tests"]:
    for prop in test.get("properties", []):
        if prop["name"] == "TIMEOUT":
            limits[test["name"]] = prop["value"]
line = re.compile(r"Test +#\d+: (\S+) \.*\s*(?:\*\*\*)?(.+?)\s+([\d.]+) sec$")
rows, failed_runs = {}, []
for log in sorted(glob.glob(os.path.join(logs, "run-*.log"))):
    run_failed = False
    for text in open(log, errors="replace"):
        match = line.search(text.rstrip())
        if not match:
            continue
        name, outcome, seconds = match.group(1), match.group(2).strip(), float(match.group(3))
        row = rows.setdefault(name, {"passes": 0, "failures": 0, "slowest": 0.0, "outcomes": set()})
        if outcome == "Passed":
            row["passes"] += 1
        else:
            row["failures"] += 1
            row["outcomes"].add(outcome)
            run_failed = True
        row["slowest"] = max(row["slowest"], seconds)
    status = open(log[: -len(".log")] + ".status").read().strip()
    if run_failed or status != "0":
        failed_runs.append(os.path.basename(log) + ("" if run_failed else f" (ctest ended with status {status})"))

width = max(len(name) for name in rows) if rows else 4
print(f"{'test':<{width}}  passes  failures  slowest (s)  limit (s)  limit / slowest")
for name in sorted(rows):
    row = rows[name]
    limit = limits.get(name, default_limit)
    ratio = f"{limit / row['slowest']:.1f}" if limit and row["slowest"] > 0 else "-"
    note = "  (" + ", ".join(sorted(row["outcomes"])) + ")" if row["outcomes"] else ""
    print(f"{name:<{width}}  {row['passes']:>6}  {row['failures']:>8}  {row['slowest']:>11.2f}  "
          f"{(f'{limit:g}' if limit else 'none'):>9}  {ratio:>15}{note}")
failures = sum(row["failures"] for row in rows.values())
print(f"{runs} run(s): {runs - len(failed_runs)} passed, {len(failed_runs)} failed; {failures} test failure(s)"
      + ("; failed runs: " + ", ".join(failed_runs) if failed_runs else ""))
sys.exit(1 if failed_runs else 0)
EOF
