# Sourced by the shell tests: a count of failed checks, and a Unix path as a program under Wine
# names it.
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
windows() { printf 'Z:%s' "${1//\//\\}"; }
