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
