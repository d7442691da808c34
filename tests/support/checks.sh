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
# The records of presets and their locks are left out: record_end_to_end.sh checks them.
files_below() {
  (cd "$1" 2>/dev/null && find . -type f ! -name .murik-presets ! -name .murik-presets.lock | sed 's|^\./||' | LC_ALL=C sort)
}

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

# record_again FOLDER NAME: the record of presets in FOLDER gives NAME the digest of the file as
# it stands now, as if the run that made that file had recorded it: an older preset of its patch.
record_again() {
  python3 - "$1" "$2" <<'PY'
import hashlib, os, sys
folder, name = sys.argv[1], sys.argv[2]
path = os.path.join(folder, ".murik-presets")
digest = hashlib.sha256(open(os.path.join(folder, name), "rb").read()).hexdigest()
lines = open(path, encoding="utf-8").read().split("\n")
lines = [l if l.split("\t")[0] != name else "\t".join(l.split("\t")[:2] + [digest]) for l in lines]
open(path, "w", encoding="utf-8", newline="\n").write("\n".join(lines))
PY
}
