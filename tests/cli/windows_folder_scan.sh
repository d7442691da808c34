#!/usr/bin/env bash
# murik-convert.exe under Wine scanning a tree as Windows people have them: Cyrillic and emoji
# names in Cyrillic folders, a patch whose path is longer than MAX_PATH, a link back up the tree
# (Wine shows a Unix link as a reparse point, as Windows shows a junction), a link to a file and
# a link to a patch of the tree. Every patch converts once into the mirrored tree, the link back
# up is never entered but listed.
#   windows_folder_scan.sh EXAMPLES_FOLDER WINE_RUN... MURIK_CONVERT
set -uo pipefail

examples=$(cd "${1:?usage: windows_folder_scan.sh EXAMPLES_FOLDER WINE_RUN... MURIK_CONVERT}" && pwd)
shift
work=$(mktemp -d /tmp/murik-scan.XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

pads="$work/in/Тёплые пэды"
deep="$work/in/$(printf 'a%.0s' {1..60})/$(printf 'b%.0s' {1..60})/$(printf 'c%.0s' {1..60})/$(printf 'd%.0s' {1..60})"
mkdir -p "$pads/Глубже" "$deep" "$work/elsewhere" "$work/in/Я"
cp "$examples/Warm Pad.repatch" "$pads/Бас Тёплый.repatch"
cp "$examples/Glass Bell.repatch" "$pads/Глубже/🎹 Keys.repatch"
cp "$examples/Round Bass.repatch" "$deep/Deep.repatch"
ln -s "$work/in" "$work/in/loop"
cp "$examples/Bright Lead.repatch" "$work/elsewhere/Lead.repatch"
ln -s "$work/elsewhere/Lead.repatch" "$work/in/Linked.repatch"
ln -s "$pads/Бас Тёплый.repatch" "$work/in/Я/Снова.repatch"
[ "${#deep}" -gt 260 ] || fail "the deep folder has only ${#deep} characters"

"$@" --recursive --out "$(windows "$work/out")" "$(windows "$work/in")" >"$work/stdout.txt" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "murik-convert.exe ended with status $status: $(cat "$work/stdout.txt")"
grep -q "^6 patches: 4 converted, 0 failed, 2 skipped\." "$work/stdout.txt" || fail "not 4 converted: $(cat "$work/stdout.txt")"
given="$(windows "$work/in/Я/Снова.repatch"): given before as $(windows "$pads/Бас Тёплый.repatch")"
tr -d '\r' <"$work/stdout.txt" | grep -qxF "skipped $given" || fail "the link to a patch given before: $(cat "$work/stdout.txt")"
[ ! -e "$work/out/Я" ] || fail "the link to a patch given before was converted again"
grep -q '^skipped .*\\loop: a linked folder is not entered' "$work/stdout.txt" ||
  fail "the link back up is not listed as skipped: $(cat "$work/stdout.txt")"
for preset in "Тёплые пэды/Бас Тёплый.fxp" "Тёплые пэды/Глубже/🎹 Keys.fxp" "${deep#"$work/in/"}/Deep.fxp" "Linked.fxp"; do
  [ "$(stat -c %s "$work/out/$preset" 2>/dev/null)" = 4152 ] || fail "out/$preset is not a 4152-byte preset"
done
[ ! -e "$work/out/loop" ] || fail "the link back up was followed: $(find "$work/out/loop" | head -3)"
[ -z "$(find "$work/out" -name '*.tmp')" ] || fail "temporary files left: $(find "$work/out" -name '*.tmp')"

[ "$failures" -eq 0 ] && echo "windows folder scan: all checks passed"
exit $((failures > 0))
