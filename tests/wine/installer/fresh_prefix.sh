# Sourced by the installer tests: a Wine prefix and display of this test's own, made fresh and
# stopped at the end, and the places of a Windows installation in it.
#   . fresh_prefix.sh   (needs $work, a scratch folder)
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
. "$here/../../checks.sh"
wine_dir="$work/wine"
"$here/../wine-env.sh" start "$wine_dir" >/dev/null || {
  echo "FAIL: cannot start a Wine prefix in $wine_dir: $(cat "$wine_dir"/*.log 2>/dev/null)"
  exit 1
}
trap '"$here/../wine-env.sh" stop "$wine_dir"; rm -rf "$work"' EXIT
# Wine reads the Unix command line in the locale's encoding.
export LC_ALL=C.UTF-8
drive_c="$wine_dir/prefix/drive_c"
program_folder="$drive_c/Program Files/Murik RE Converter"
program_folder_windows='C:\Program Files\Murik RE Converter'
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Murik RE Converter"
send_to="$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/SendTo/Murik RE Converter.lnk"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Murik RE Converter'

win() { "$here/../wine-run.sh" "$wine_dir" "$@"; }
# Waits for every program of the prefix: the uninstaller runs on from a copy of itself.
wine_settles() { WINEPREFIX="$wine_dir/prefix" /usr/lib/wine/wineserver64 -w; }

# The files below a folder, one relative path a line, sorted.
files_below() { (cd "$1" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

expect_files() {
  local folder=$1 what=$2 expected
  expected=$(printf '%s\n' "${@:3}" | LC_ALL=C sort)
  [ "$(files_below "$folder")" = "$expected" ] ||
    fail "$what: $folder holds [$(files_below "$folder" | tr '\n' ';')], expected [$(tr '\n' ';' <<<"$expected")]"
}
