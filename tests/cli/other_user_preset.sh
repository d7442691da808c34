#!/usr/bin/env bash
# murik-convert run by a user in a folder of their own, where another user's preset stands: that
# preset is kept, since its owner never let this user change it, though the folder would let the
# user replace it. Needs root, to run the program as the user nobody; skips (77) otherwise.
#   other_user_preset.sh MURIK_CONVERT EXAMPLES_FOLDER
set -uo pipefail

convert=$(readlink -f "${1:?usage: other_user_preset.sh MURIK_CONVERT EXAMPLES_FOLDER}")
examples=$(cd "${2:?usage: other_user_preset.sh MURIK_CONVERT EXAMPLES_FOLDER}" && pwd)
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
  echo "skipped: running as another user needs root, setpriv and the user nobody"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

cd "$work"
chmod 755 "$work"
mkdir lib out
for patch in "Warm Pad" "Glass Bell" "Round Bass"; do cp "$examples/$patch.repatch" lib/; done
chmod -R a+rX lib
chown nobody out
# older presets of the same patches, which a run replaces where it may: their folder text differs,
# and the record of presets says which patch made each
"$convert" --quiet --out older lib || fail "the older presets were not made"
cp "older/Warm Pad.fxp" "older/Glass Bell.fxp" "older/Round Bass.fxp" out/
write_record out "Warm Pad.fxp" "$work/lib/Warm Pad.repatch" "Glass Bell.fxp" "$work/lib/Glass Bell.repatch" \
  "Round Bass.fxp" "$work/lib/Round Bass.repatch"
chown nobody out/.murik-presets
chmod 644 "out/Warm Pad.fxp"           # root's, 0644: nobody may not write it
chmod 666 "out/Glass Bell.fxp"         # root's, but anyone may write it
chown nobody "out/Round Bass.fxp"      # nobody's own
chmod 644 "out/Round Bass.fxp"

as_nobody() { setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "$@"; }
as_nobody "$convert" --out out lib >stdout.txt 2>&1
status=$?
[ "$status" -eq 1 ] || fail "exit status $status, expected 1: $(cat stdout.txt)"
grep -qxF "failed lib/Warm Pad.repatch: a read-only preset of that name stands there and was kept (could not write Warm Pad.fxp: the preset is read-only); its earlier preset Warm Pad.fxp is kept as it was" stdout.txt ||
  fail "another user's preset: $(cat stdout.txt)"
cmp -s "out/Warm Pad.fxp" "older/Warm Pad.fxp" && [ "$(stat -c %U "out/Warm Pad.fxp")" = root ] ||
  fail "another user's preset was replaced"
for preset in "Glass Bell" "Round Bass"; do
  [ "$(stat -c %s "out/$preset.fxp")" = 4152 ] && ! cmp -s "out/$preset.fxp" "older/$preset.fxp" ||
    fail "out/$preset.fxp, which nobody may write, was not replaced"
done
[ -z "$(find out -name '*.tmp')" ] || fail "temporary files left: $(find out -name '*.tmp')"

[ "$failures" -eq 0 ] && echo "another user's preset: all checks passed"
exit $((failures > 0))
