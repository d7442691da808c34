# Sourced by the installer tests after checks.sh: a Wine prefix and display of this test's own,
# made fresh and stopped at the end, the places of a Windows installation in it, and the
# inspector's answers.
#   . fresh_prefix.sh   (needs $work, a scratch folder, and $inspector, the install inspector)
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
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
# What the install inspector says, with Unix line ends.
inspect() { win "$inspector" "$@" | tr -d '\r'; }
