#!/usr/bin/env bash
# One bounded libFuzzer run:
#   run-fuzzer.sh FUZZER SECONDS WORK_DIR [CORPUS_DIR]... [-flag=value]...
# New inputs go into WORK_DIR, which later runs start from; a crashing input goes into
# WORK_DIR.crashes/. The exit status is the fuzzer's: 0 only when nothing broke.
set -euo pipefail
fuzzer=$1 seconds=$2 work=$3
shift 3
mkdir -p "$work" "$work.crashes"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work.crashes/" "$work" "$@"
