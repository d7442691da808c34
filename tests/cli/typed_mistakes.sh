#!/usr/bin/env bash
# murik-convert against what a new user types and what a hostile review tried: each mistake is
# said once, before anything is converted or written; no preset leaves --out through a link
# inside it; banks whose names Windows would merge stay apart; a file-size limit, a read-only
# report and a nameless patch are each told. Natively, or under Wine when the program is a .exe
# (paths then print with "\"; what Linux alone can make is tried natively only).
#   typed_mistakes.sh EXAMPLES_FOLDER [WINE_RUN...] MURIK_CONVERT
set -uo pipefail

examples=$(cd "${1:?usage: typed_mistakes.sh EXAMPLES_FOLDER [WINE_RUN...] MURIK_CONVERT}" && pwd)
shift
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"
take_program "$@"
native() { [[ $sep == / ]]; }
work=$(mktemp -d /tmp/murik-mistakes.XXXXXX)
logs=$(mktemp -d /tmp/murik-mistakes-logs.XXXXXX)  # apart, so that a run's output never counts as its doing
trap 'chmod -R u+w "$work"; rm -rf "$work" "$logs"' EXIT

# Standard output and standard error apart, without Windows' line ends.
convert() {
  "${program[@]}" "$@" >"$logs/stdout.raw" 2>"$logs/stderr.raw"
  local status=$?
  tr -d '\r' <"$logs/stdout.raw" >"$logs/stdout.txt"
  tr -d '\r' <"$logs/stderr.raw" >"$logs/stderr.txt"
  return "$status"
}
shown() { local path=$1; printf '%s' "${path//\//$sep}"; }
# The whole standard error is exactly these lines, standard output is empty, and nothing new
# stands in the work folder: the mistake was said once and nothing was done.
expect_said_before_work() {
  local status=$1 expected=$2 what=$3
  expect_status 2 "$status" "$what"
  [ "$(cat "$logs/stderr.txt")" = "$expected" ] || fail "$what: standard error is [$(cat "$logs/stderr.txt")], expected [$expected]"
  [ -s "$logs/stdout.txt" ] && fail "$what: printed on standard output: $(cat "$logs/stdout.txt")"
  [ "$(cd "$work" && find . | LC_ALL=C sort | tr '\n' '|')" = "$before" ] ||
    fail "$what: the run changed the work folder: [$(cd "$work" && find . | LC_ALL=C sort | tr '\n' '|')]"
}
mark() { before=$(cd "$work" && find . | LC_ALL=C sort | tr '\n' '|'); }

cd "$work"
mkdir -p library/Soft
cp "$examples/Warm Pad.repatch" "$examples/Glass Bell.repatch" library/
cp "$examples/Round Bass.repatch" library/Soft/
echo "not a folder" >afile

# 1. Usage errors, all named in one message before any work.
mark
convert --out afile library
expect_said_before_work $? "murik-convert: afile: the output folder is a file" "--out that is a file"
convert --out "$(shown afile/deeper)" library
expect_said_before_work $? "murik-convert: $(shown afile/deeper): the output folder lies below the file afile" \
  "--out below a file"
convert nosuch library
expect_said_before_work $? "murik-convert: nosuch: no such file or folder" "a PATH that is not there"
convert --out out ""
expect_said_before_work $? "murik-convert: an empty PATH names no file or folder" "an empty PATH"
convert --out afile nosuch "" library other
expect_said_before_work $? "murik-convert: nosuch: no such file or folder
murik-convert: an empty PATH names no file or folder
murik-convert: other: no such file or folder
murik-convert: afile: the output folder is a file" "every mistake at once"
convert --out --check library
status=$?
expect_status 2 $status "--out --check"
expect_line "$logs/stderr.txt" "murik-convert: --out --check: --check looks like an option, not a folder; a folder of that name is given as --out=--check" \
  "--out --check"
[ -e ./--check ] && fail "--out --check made a folder --check"
convert --recurse library
expect_status 2 $? "a mistyped option"
expect_line "$logs/stderr.txt" "murik-convert: unknown option --recurse; did you mean --recursive?" "a mistyped option"
convert -x.repatch
expect_status 2 $? "a leading dash"
expect_line "$logs/stderr.txt" "murik-convert: unknown option -x.repatch: a file whose name starts with '-' is given as $(shown ./-x.repatch) or after --" \
  "a leading dash, spelled the system's way"
mkdir empty
mark
convert --out out empty
expect_said_before_work $? "murik-convert: no .repatch files found" "a folder without patches"
convert --out=--check "$(shown "library/Warm Pad.repatch")"
expect_status 0 $? "--out=--check: $(cat "$logs/stderr.txt")"
[ -f "./--check/Warm Pad.fxp" ] || fail "--out=--check wrote no ./--check/Warm Pad.fxp"
rm -rf ./--check
if native; then
  ln -s nowhere dangling
  mark
  convert --out dangling library
  expect_said_before_work $? "murik-convert: dangling: the output folder is a link to nothing" "--out that is a link to nothing"
  convert --check --out dangling library
  expect_said_before_work $? "murik-convert: dangling: the output folder is a link to nothing" "--check: --out that is a link to nothing"
fi

# 2. A link inside the export folder leads no preset out of it; --out itself may be one.
mkdir -p out outside
ln -s ../outside out/Soft
convert --recursive --out out library
expect_status 1 $? "a linked subfolder inside --out"
expect_line "$logs/stdout.txt" "failed $(shown "library/Soft/Round Bass.repatch"): $(shown out/Soft) is a link, and no preset leaves the export folder through one" \
  "a linked subfolder inside --out"
expect_line "$logs/stdout.txt" "converted $(shown "library/Warm Pad.repatch") -> $(shown "out/Warm Pad.fxp")" "a linked subfolder inside --out"
[ -z "$(ls outside)" ] || fail "a preset went out of --out through a link: outside holds $(ls outside)"
convert --check --recursive --out out library
expect_status 1 $? "--check of a linked subfolder inside --out"
expect_line "$logs/stdout.txt" "failed $(shown "library/Soft/Round Bass.repatch"): $(shown out/Soft) is a link, and no preset leaves the export folder through one" \
  "--check of a linked subfolder inside --out"
# a link where a preset goes, to an older preset of the same patch: neither written through nor
# replaced, but kept as a file of the user's (Wine shows a link to a file as the file itself, so
# natively only)
if native; then
  convert --out shared "$(shown "library/Warm Pad.repatch")"
  mkdir linked
  ln -s "../shared/Warm Pad.fxp" "linked/Warm Pad.fxp"
  touch -d 2001-01-01 "shared/Warm Pad.fxp"
  convert --out linked library
  expect_status 0 $? "a preset that is a link"
  expect_line "$logs/stdout.txt" "converted library/Warm Pad.repatch -> linked/Warm Pad (2).fxp (Warm Pad.fxp is a file of yours)" \
    "a preset that is a link"
  [ -L "linked/Warm Pad.fxp" ] && [ "$(stat -c %Y "shared/Warm Pad.fxp")" = "$(date -d 2001-01-01 +%s)" ] ||
    fail "a preset that is a link was written through or replaced"
fi
mkdir real
ln -s real named-out
convert --recursive --out named-out library
expect_status 0 $? "--out that is a link to a folder"
[ -f "real/Soft/Round Bass.fxp" ] || fail "--out that is a link to a folder: real holds $(find real)"

# 3. Banks whose names Windows would merge stay apart.
if native; then
  mkdir -p x/a:b y/a_b c/CON d/CON_
  for bank in x/a:b y/a_b c/CON d/CON_; do cp "$examples/Warm Pad.repatch" "$bank/"; done
  convert --out banks x/a:b y/a_b c/CON d/CON_
  expect_status 0 $? "banks Windows would merge"
  expect_line "$logs/stdout.txt" "converted c/CON/Warm Pad.repatch -> banks/CON_/Warm Pad.fxp (banks/CON/Warm Pad.fxp is a device name on Windows)" \
    "a bank named as a device"
  expect_line "$logs/stdout.txt" "converted d/CON_/Warm Pad.repatch -> banks/CON_ (2)/Warm Pad.fxp" "a bank named as a device"
  [ "$(cd banks && find . -name '*.fxp' | LC_ALL=C sort | tr '\n' '|')" = "./CON_ (2)/Warm Pad.fxp|./CON_/Warm Pad.fxp|./a_b (2)/Warm Pad.fxp|./a_b/Warm Pad.fxp|" ] ||
    fail "banks Windows would merge gave [$(cd banks && find . -name '*.fxp' | LC_ALL=C sort | tr '\n' '|')]"
  # a mirrored name that the rule makes longer than a folder holds is cut to fit
  long=$(printf 'a%.0s' {1..250})
  mkdir -p "tree/$long:b" "tree/${long}_b"
  cp "$examples/Warm Pad.repatch" "tree/$long:b/"
  cp "$examples/Glass Bell.repatch" "tree/${long}_b/"
  convert --recursive --out cut tree
  expect_status 0 $? "long mirrored names"
  [ -f "cut/${long}_b/Warm Pad.fxp" ] && [ -f "cut/${long}_ (2)/Glass Bell.fxp" ] ||
    fail "long mirrored names gave $(cd cut && find . -name '*.fxp')"
fi

# 4. --check meets what the real run meets: an --out below a folder this user may not write.
if native; then
  mkdir -p locked
  chmod 555 locked
  chmod 755 "$work"
  chmod -R a+rX library
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
      as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    else
      fail "as root, the unwritable folder needs setpriv and the user nobody"
    fi
  fi
  for checking in --check ""; do
    "${as_user[@]}" "${program[@]}" $checking --out locked/deeper library >"$logs/stdout.txt" 2>&1
    expect_status 1 $? "an --out below a folder that cannot be written ${checking:-(the real run)}"
    expect_line "$logs/stdout.txt" "failed library/Warm Pad.repatch: the folder for its preset could not be made (cannot create the folder locked/deeper: Permission denied)" \
      "an --out below a folder that cannot be written ${checking:-(the real run)}"
  done
  chmod 755 locked
fi

# 5. A file-size limit fails each write with its reason, and leaves no temporary behind.
if native; then
  (ulimit -f 2 && "${program[@]}" --out limited library >"$logs/stdout.txt" 2>&1)
  expect_status 1 $? "a file-size limit"
  expect_line "$logs/stdout.txt" "failed library/Warm Pad.repatch: the preset could not be written into its folder; an older one of that name stays as it was (could not write Warm Pad.fxp: File too large)" \
    "a file-size limit"
  [ -z "$(find limited -name '*.tmp')" ] || fail "a file-size limit left $(find limited -name '*.tmp')"
fi

# 6. A read-only report is the user's: no run replaces or removes it.
mkdir kept
echo "the user's own notes" >"kept/Murik RE Converter report.txt"
chmod a-w "kept/Murik RE Converter report.txt"
convert --out kept library
expect_status 0 $? "a read-only report after a clean run"
expect_line "$logs/stdout.txt" "the report $(shown "kept/Murik RE Converter report.txt") is read-only: kept as it was" \
  "a read-only report after a clean run"
cp "$examples/Warm Pad.repatch" "library/WARM PAD.repatch"
convert --out kept library
expect_status 1 $? "a read-only report after a run that needs one"
expect_line "$logs/stdout.txt" "the report $(shown "kept/Murik RE Converter report.txt") is read-only: kept as it was" \
  "a read-only report after a run that needs one"
convert --check --out kept library
expect_status 1 $? "--check of a read-only report"
[ "$(cat "kept/Murik RE Converter report.txt")" = "the user's own notes" ] || fail "a read-only report was replaced"
rm "library/WARM PAD.repatch"

# 7. Every entry is accounted for; --quiet still says where the report is.
mkdir nameless
cp "$examples/Warm Pad.repatch" "nameless/.repatch"
convert --quiet --out nameless-out nameless
expect_status 1 $? "a patch without a name"
expect_line "$logs/stdout.txt" "failed $(shown nameless/.repatch): a patch file needs a name" "a patch without a name"
expect_line "$logs/stdout.txt" "Report: $(shown "nameless-out/Murik RE Converter report.txt")" "--quiet keeps the Report line"
if native; then
  ln -s nowhere "nameless/Dangling.repatch"
  convert --out nameless-out nameless
  expect_line "$logs/stdout.txt" "failed nameless/Dangling.repatch: the patch is a link to a file that is not there (cannot read the patch: a link to nothing)" \
    "a link to nothing"
fi

[ "$failures" -eq 0 ] && echo "typed mistakes: all checks passed"
exit $((failures > 0))
