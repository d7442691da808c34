#!/usr/bin/env bash
# Two programs convert into the same preset name in one folder at the same time, each many
# times over: every write succeeds, the folder ends with one complete preset (the one or the
# other, never a mixture or a short file) and no temporary file.
#   concurrent_writes.sh EXAMPLES_FOLDER RUN... CONVERT_REPEATEDLY
# RUN is empty natively, or wine-run.sh and its folder for the Windows build.
set -uo pipefail

usage="usage: concurrent_writes.sh EXAMPLES_FOLDER [RUN...] CONVERT_REPEATEDLY"
examples=$(cd "${1:?$usage}" && pwd)
shift
[ $# -ge 1 ] || { echo "$usage"; exit 2; }
times=300
work=$(mktemp -d /tmp/murik-concurrent.XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"
# Natively paths stay as they are; a program run through wine-run.sh takes Z:\... paths.
under_wine=$([ $# -gt 1 ] && echo 1 || echo 0)
path() { if [ "$under_wine" = 1 ]; then windows "$1"; else printf '%s' "$1"; fi; }

mkdir "$work/shared"
cp "$examples/Warm Pad.repatch" "$work/first.repatch"
cp "$examples/Glass Bell.repatch" "$work/second.repatch"
# what each writes alone, into the same folder, whose text the preset carries
for which in first second; do
  "$@" "$(path "$work/$which.repatch")" "$(path "$work/shared")" Shared 1
  status=$?
  [ "$status" -eq 0 ] || fail "$which alone did not convert: exit status $status"
  mv "$work/shared/Shared.fxp" "$work/$which.fxp"
done
cmp -s "$work/first.fxp" "$work/second.fxp" && fail "the two programs' presets do not differ, so the test proves nothing"

started=$(date +%s%N)
"$@" "$(path "$work/first.repatch")" "$(path "$work/shared")" Shared "$times" >"$work/first.txt" 2>&1 &
first=$!
"$@" "$(path "$work/second.repatch")" "$(path "$work/shared")" Shared "$times" >"$work/second.txt" 2>&1 &
second=$!
wait "$first" || fail "the first program's writes failed: $(head -n 3 "$work/first.txt")"
wait "$second" || fail "the second program's writes failed: $(head -n 3 "$work/second.txt")"
echo "two programs wrote Shared.fxp $times times each in $((($(date +%s%N) - started) / 1000000)) ms"

[ "$(ls -A "$work/shared")" = "Shared.fxp" ] || fail "the folder holds [$(ls -A "$work/shared" | tr '\n' ' ')], expected only Shared.fxp"
cmp -s "$work/shared/Shared.fxp" "$work/first.fxp" || cmp -s "$work/shared/Shared.fxp" "$work/second.fxp" ||
  fail "Shared.fxp ($(stat -c %s "$work/shared/Shared.fxp" 2>/dev/null) bytes) is neither program's preset"

[ "$failures" -eq 0 ] && echo "concurrent writes: all checks passed"
exit $((failures > 0))
