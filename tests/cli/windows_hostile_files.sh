#!/usr/bin/env bash
# murik-convert.exe under Wine against what hung it before: a link to /dev/zero in a scanned
# folder (Wine opens it as a character device), wildcards of many stars against a long name,
# and an output that cannot be written. The guard only catches a run that never ends.
#   windows_hostile_files.sh EXAMPLES_FOLDER WINE_RUN... MURIK_CONVERT
set -uo pipefail

examples=$(cd "${1:?usage: windows_hostile_files.sh EXAMPLES_FOLDER WINE_RUN... MURIK_CONVERT}" && pwd)
shift
work=$(mktemp -d /tmp/murik-hostile.XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

guarded() { timeout 120 "$@"; }

mkdir -p "$work/lib" "$work/stars"
cp "$examples/Warm Pad.repatch" "$work/lib/"
ln -s /dev/zero "$work/lib/Zero.repatch"
long="$(printf 'a%.0s' {1..60}).repatch"  # 68 characters
cp "$examples/Round Bass.repatch" "$work/stars/$long"

guarded "$@" --out "$(windows "$work/out")" "$(windows "$work/lib")" >"$work/stdout.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "a /dev/zero link in a scanned folder: status $status: $(cat "$work/stdout.txt")"
grep -q "^failed .*Zero.repatch: what stands under the patch.s name is a device or a pipe" "$work/stdout.txt" ||
  fail "a /dev/zero link in a scanned folder: $(cat "$work/stdout.txt")"
grep -q "^2 patches: 1 converted, 1 failed\." "$work/stdout.txt" || fail "a /dev/zero link: $(cat "$work/stdout.txt")"

stars='*a*a*a*a*a*a*a*a*a*a*a*a'
cd "$work/stars"
guarded "$@" --out "$(windows "$work/starred")" "${stars}b" >"$work/stdout.txt" 2>&1
status=$?
[ "$status" -eq 2 ] || fail "12 stars that match nothing: status $status: $(cat "$work/stdout.txt")"
grep -qF "no .repatch file matches ${stars}b" "$work/stdout.txt" || fail "12 stars: $(cat "$work/stdout.txt")"
guarded "$@" --out "$(windows "$work/starred")" "${stars}.repatch" >"$work/stdout.txt" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "12 stars that match: status $status: $(cat "$work/stdout.txt")"
[ "$(stat -c %s "$work/starred/$(printf 'a%.0s' {1..24}).fxp" 2>/dev/null)" = 4152 ] ||
  fail "12 stars that match converted nothing: $(ls "$work/starred" 2>&1)"

guarded "$@" --json --out "$(windows "$work/out")" "$long" >/dev/full 2>"$work/stderr.txt"
status=$?
[ "$status" -eq 3 ] || fail "--json into /dev/full: status $status: $(cat "$work/stderr.txt")"
grep -q "output could not be written" "$work/stderr.txt" || fail "/dev/full: stderr says $(cat "$work/stderr.txt")"

[ "$failures" -eq 0 ] && echo "windows hostile files: all checks passed"
exit $((failures > 0))
