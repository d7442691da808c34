#!/bin/bash
# The include check against a small tree that keeps the rule, and against one that breaks it in
# convert/, batch/ and tests/convert/: it must name exactly the breaking lines.
set -u
check=$1
source "$(dirname "$0")/../support/checks.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/convert" "$tree/batch" "$tree/tests/convert" "$tree/tests/batch"
printf '#include "tests/support/temp_folder.h"\n#include "batch/library_run.h"\n' >"$tree/tests/batch/good_test.cpp"
printf '#include "convert/line_reader.h"\n#include "platform/files.h"\n' >"$tree/convert/good.cpp"
printf '#include "convert/field_map.h"\n#include "platform/platform.h"\n// #include "editor/u_editor.h"\n' \
  >"$tree/batch/good.cpp"
"$check" "$tree" >"$tree/out" 2>&1 || fail "a tree that keeps the rule was refused: $(cat "$tree/out")"

printf '#include <string>\n#include "batch/library_run.h"\n' >"$tree/convert/bad.h"
printf '#include "convert/field_map.h"\n  #  include <kit/view.h>\n' >"$tree/batch/bad.cpp"
printf '#include "tests/batch/standing_in_memory.h"\n' >"$tree/tests/convert/bad_test.cpp"
"$check" "$tree" >"$tree/out" 2>&1 && fail "a tree that breaks the rule passed"
grep -q "^$tree/convert/bad.h:2:" "$tree/out" || fail "convert/ including batch/ not named: $(cat "$tree/out")"
grep -q "^$tree/batch/bad.cpp:2:" "$tree/out" || fail "batch/ including kit/ not named: $(cat "$tree/out")"
grep -q "^$tree/tests/convert/bad_test.cpp:1:" "$tree/out" ||
  fail "tests/convert/ including tests/batch/ not named: $(cat "$tree/out")"
[ "$(wc -l <"$tree/out")" -eq 3 ] || fail "named other lines than the three breaking ones: $(cat "$tree/out")"

rm -rf "$tree/batch"
"$check" "$tree" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing room was not reported"
exit $((failures > 0))
