# Sourced by every shell test: a count of failed checks, the checks they share, and a Unix path
# as a program under Wine names it. A test ends with: exit $((failures > 0))
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
windows() { printf 'Z:%s' "${1//\//\\}"; }

# What a failed expect_status shows after saying so, such as the screen of the program it ran;
# nothing while empty.
status_output=

# expect_status EXPECTED ACTUAL WHAT
expect_status() {
  local expected=$1 actual=$2 what=$3
  [ "$actual" -eq "$expected" ] && return
  fail "$what: exit status $actual, expected $expected"
  [ -z "$status_output" ] || cat "$status_output" 2>/dev/null
}

# The files below a folder, one relative path a line, sorted; nothing when there is no folder.
files_below() { (cd "$1" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# expect_files FOLDER WHAT FILE...: the files below the folder are exactly these (relative paths)
expect_files() {
  local folder=$1 what=$2 expected
  expected=$(printf '%s\n' "${@:3}" | LC_ALL=C sort)
  [ "$(files_below "$folder")" = "$expected" ] ||
    fail "$what: $folder holds [$(files_below "$folder" | tr '\n' ';')], expected [$(tr '\n' ';' <<<"$expected")]"
}

# take_program [WINE_RUN...] PROGRAM: the command that runs the program, in the array `program`
# (PROGRAM and, natively, the command itself by their full paths, so that a test may change
# folder), and in `sep` the separator its paths print with: "\" for a .exe under Wine, else "/".
take_program() {
  program=("$@")
  local last=${program[$((${#program[@]} - 1))]}
  sep=/
  if [[ $last == *.exe ]]; then sep='\'; fi
  program[$((${#program[@]} - 1))]=$(readlink -f "$last")
  [[ $sep == / ]] && program[0]=$(readlink -f "${program[0]}")
}

# expect_line FILE LINE WHAT: the file holds that whole line
expect_line() {
  local file=$1 pattern=$2 what=$3
  grep -qxF -- "$pattern" "$file" || { fail "$what: no line '$pattern' in:"; cat "$file"; }
}
