#!/usr/bin/env bash
# Explorer's "Convert with Murik RE Converter" after a silent installation, in a fresh prefix,
# started as Explorer starts the verb: 50 selected patches (Cyrillic names, a Cyrillic folder) give
# one murik-convert.exe in one console of its own, with 50 presets; a selected folder the same.
# Wine's Explorer shows no registry verbs in its own menus, so the test plays Explorer's part.
#   installer_explorer_verb.sh SETUP VERB_TEST INSPECTOR STAGE
set -uo pipefail

usage="usage: installer_explorer_verb.sh SETUP VERB_TEST INSPECTOR STAGE"
setup=$(readlink -f "${1:?$usage}")
verb_test=$(readlink -f "${2:?$usage}")
inspector=$(readlink -f "${3:?$usage}")
stage=$(readlink -f "${4:?$usage}")
work=$(mktemp -d)
. "$(dirname "$(readlink -f "$0")")/../../support/checks.sh"
. "$(dirname "$(readlink -f "$0")")/fresh_prefix.sh"

patches="$drive_c/Мои патчи"
library="$drive_c/Библиотека/Пэды"
mkdir -p "$patches" "$library"
examples=("$stage"/Examples/*.repatch)
for i in $(seq 1 50); do
  cp "${examples[$((i % ${#examples[@]}))]}" "$patches/Патч $i.repatch"
done
cp "${examples[@]}" "$library/"

win "$setup" /S
status=$?
[ $status -eq 0 ] || fail "the silent installation ended with status $status"
expect_verbs present

win "$verb_test" files 'C:\Мои патчи' 50 || fail "50 selected patches did not convert in one run"
win "$verb_test" folder 'C:\Библиотека\Пэды' "${#examples[@]}" || fail "a selected folder did not convert in one run"

[ "$failures" -eq 0 ] && echo "Explorer's verb on 50 patches and on a folder: one run each, all checks passed"
exit $((failures > 0))
