#!/bin/bash
# The include check against a tree made for one case: "kept", a tree where every room includes
# all it may, must pass; "missing", a tree without one room, must be reported; ROOM, the same tree
# with a file in ROOM that includes each room it must not, must fail, naming exactly those lines.
#   room_includes_test.sh CHECK kept|missing|ROOM
set -u
check=$1 case=$2
source "$(dirname "$0")/../support/checks.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# A row a rule: the room, the rooms it may include, the rooms it must not.
rules=(
  "editor|editor plugin_batch batch convert kit platform resources|plugin cli"
  "plugin_batch|plugin_batch batch convert platform|editor kit plugin cli"
  "batch|batch convert platform|plugin_batch editor kit plugin cli"
  "convert|convert platform|batch plugin_batch editor kit plugin cli"
  "kit|kit vst platform resources|plugin editor plugin_batch batch convert cli"
  "vst|vst|plugin editor plugin_batch batch convert kit cli"
  "platform|platform sys|plugin editor plugin_batch batch convert kit vst cli resources"
  "cli|cli batch convert platform nlohmann|plugin editor plugin_batch kit"
  "tests/editor|editor plugin_batch batch kit platform tests/support gtest|plugin cli tests/plugin tests/cli"
  "tests/plugin_batch|plugin_batch batch convert platform tests/support gtest|editor kit plugin cli tests/editor tests/kit tests/plugin tests/cli"
  "tests/batch|batch convert platform tests/support gtest|plugin_batch editor kit plugin cli tests/plugin_batch tests/editor tests/kit tests/plugin tests/cli"
  "tests/convert|convert platform tests/support gtest|batch plugin_batch editor kit plugin cli tests/batch tests/plugin_batch tests/editor tests/kit tests/plugin tests/cli"
  "tests/kit|kit tests/support gtest|plugin editor plugin_batch batch convert cli tests/plugin tests/editor tests/plugin_batch tests/batch tests/convert tests/cli"
  "tests/cli|cli batch convert platform tests/support gtest|plugin editor plugin_batch kit tests/plugin tests/editor tests/plugin_batch tests/kit"
)

# Each room includes everything it may, in the ways an include is written, and has a forbidden
# include that is commented out.
for rule in "${rules[@]}"; do
  IFS='|' read -r room allowed forbidden <<<"$rule"
  mkdir -p "$tree/$room"
  {
    echo '#include <string>'
    for other in $allowed; do printf '#include "%s/allowed.h"\n  #  include <%s/allowed.h>\n' "$other" "$other"; done
    printf '// #include "%s/commented_out.h"\n' ${forbidden%% *}
  } >"$tree/$room/good.cpp"
done

case $case in
kept)
  "$check" "$tree" >"$tree/out" 2>&1 || fail "a tree that keeps every rule was refused: $(cat "$tree/out")"
  ;;
missing)
  rm -rf "$tree/batch"
  "$check" "$tree" >"$tree/out" 2>&1
  status=$?
  [ $status -eq 2 ] || fail "a missing room ended with status $status, expected 2: $(cat "$tree/out")"
  grep -qxF "no folder $tree/batch" "$tree/out" || fail "the missing room was not named: $(cat "$tree/out")"
  ;;
*)
  rule=$(printf '%s\n' "${rules[@]}" | grep "^$case|") || { echo "no rule for the room $case"; exit 2; }
  IFS='|' read -r room allowed forbidden <<<"$rule"
  line=1
  expected=()
  echo '#include <vector>' >"$tree/$room/bad.cpp"
  for other in $forbidden; do
    line=$((line + 1))
    # every other one in the spelling with spaces and angle brackets
    if [ $((line % 2)) -eq 0 ]; then
      printf '#include "%s/forbidden.h"\n' "$other" >>"$tree/$room/bad.cpp"
    else
      printf ' # include <%s/forbidden.h>\n' "$other" >>"$tree/$room/bad.cpp"
    fi
    expected+=("$tree/$room/bad.cpp:$line:")
  done
  "$check" "$tree" >"$tree/out" 2>&1
  status=$?
  [ $status -eq 1 ] || fail "$room/ including $forbidden ended with status $status, expected 1: $(cat "$tree/out")"
  named=$(cut -d: -f1,2 "$tree/out" | sed 's/$/:/')
  [ "$named" = "$(printf '%s\n' "${expected[@]}")" ] ||
    fail "$room/ including $forbidden: named [$(tr '\n' ' ' <<<"$named")], expected [${expected[*]}]"
  ;;
esac
exit $((failures > 0))
