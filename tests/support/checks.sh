# Sourced by the shell tests: a count of failed checks, the checks they share, and a Unix path
# as a program under Wine names it.
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
windows() { printf 'Z:%s' "${1//\//\\}"; }

# expect_status EXPECTED ACTUAL WHAT
expect_status() {
  local expected=$1 actual=$2 what=$3
  [ "$actual" -eq "$expected" ] || fail "$what: exit status $actual, expected $expected"
}

# expect_line FILE LINE WHAT: the file holds that whole line
expect_line() {
  local file=$1 pattern=$2 what=$3
  grep -qxF -- "$pattern" "$file" || { fail "$what: no line '$pattern' in:"; cat "$file"; }
}

# write_record FOLDER NAME SOURCE [NAME SOURCE]...: the record of presets (batch/presets_record.h)
# a run would have left in FOLDER, saying that SOURCE (a full path, as the program spells it)
# made the preset NAME as it stands there now.
write_record() {
  local folder=$1
  shift
  {
    printf 'Murik RE Converter record of presets, version 1\n'
    while [ $# -ge 2 ]; do
      printf '%s\t%s\t%s\n' "$1" "$2" "$(sha256sum "$folder/$1" | cut -d' ' -f1)"
      shift 2
    done
  } >"$folder/.murik-presets"
}
