#!/usr/bin/env bash
# What the setup program and the uninstaller do when things are in the way, silently, in a fresh
# prefix: a VST folder that cannot be made or written ends the installation with a non-zero status
# and nothing installed; a plug-in that a host holds loaded stays whole and the installation ends
# the same way, and so does an uninstall; an uninstall after the user deleted some installed
# files removes the rest.
#   installer_refusals.sh SETUP INSPECTOR STAGE
set -uo pipefail

usage="usage: installer_refusals.sh SETUP INSPECTOR STAGE"
setup=$(readlink -f "${1:?$usage}")
inspector=$(readlink -f "${2:?$usage}")
stage=$(readlink -f "${3:?$usage}")
work=$(mktemp -d)
. "$(dirname "$(readlink -f "$0")")/../../support/checks.sh"
. "$(dirname "$(readlink -f "$0")")/fresh_prefix.sh"


expect_nothing_installed() {
  local what=$1
  [ ! -e "$program_folder" ] || fail "$what: the program folder was made: $(files_below "$program_folder" | tr '\n' ';')"
  [ ! -e "$start_menu" ] || fail "$what: the Start menu folder was made"
  [ ! -e "$send_to" ] || fail "$what: the Send To entry was made"
  [ -z "$(inspect entries "Murik RE Converter")" ] || fail "$what: Apps & features lists the product"
}

# The VST folders setup must refuse: what is in the way, the folder given, how to make it so.
mkdir -p "$drive_c/Locked VST"
printf 'another plug-in\n' >"$drive_c/Locked VST/Other.dll"
printf 'not a folder\n' >"$drive_c/VST Plugins.txt"
refusals=(
  "a file of that name|C:\\VST Plugins.txt"
  "a folder below a file|C:\\VST Plugins.txt\\Murik"
  "a folder that cannot be written|C:\\Locked VST"
  "a relative path|VST Plugins"
)
# immutable: even root cannot write in it, as a user cannot write in a protected folder
chattr +i "$drive_c/Locked VST" || fail "cannot make $drive_c/Locked VST unwritable (chattr, e2fsprogs)"
for refusal in "${refusals[@]}"; do
  what=${refusal%%|*}
  use_plugin_folder "${refusal#*|}"
  win "$setup" /S
  status=$?
  [ $status -ne 0 ] || fail "$what: the silent installation ended with status 0"
  expect_nothing_installed "$what"
done
chattr -i "$drive_c/Locked VST"
expect_files "$drive_c/Locked VST" "the unwritable folder" Other.dll
[ "$(cat "$drive_c/VST Plugins.txt")" = "not a folder" ] || fail "the file in the way changed"

# A host holds the installed plug-in loaded: installing again keeps it whole and says so.
plugins="$drive_c/VST Plugins"
use_plugin_folder 'C:\VST Plugins'
win "$setup" /S '/D=C:\Murik'
status=$?
[ $status -eq 0 ] || fail "installing into C:\\Murik ended with status $status"
installed="$drive_c/Murik"
# hold: a host loads the installed plug-in and keeps it until let_go
hold() {
  rm -f "$work/stop" "$work/hold.txt"
  win "$inspector" hold 'C:\VST Plugins\Murik_RE_Converter.dll' "$(windows "$work/stop")" >"$work/hold.txt" &
  holder=$!
  for _ in $(seq 1 600); do grep -q loaded "$work/hold.txt" 2>/dev/null && break; sleep 0.1; done
  grep -q loaded "$work/hold.txt" || fail "the host did not load the installed plug-in"
}
let_go() {
  : >"$work/stop"
  wait "$holder"
}
before=$(stat -c '%i %Y %s' "$plugins/Murik_RE_Converter.dll")
hold
win "$setup" /S '/D=C:\Murik'
status=$?
[ $status -ne 0 ] || fail "installing over a plug-in in use ended with status 0"
[ "$(stat -c '%i %Y %s' "$plugins/Murik_RE_Converter.dll")" = "$before" ] || fail "the plug-in in use was touched"
expect_files "$plugins" "the VST folder after installing over a plug-in in use" Murik_RE_Converter.dll
let_go
win "$setup" /S '/D=C:\Murik'
status=$?
[ $status -eq 0 ] || fail "installing once the host let go of the plug-in ended with status $status"

# Uninstalling while a host holds the plug-in ends with everything still installed.
hold
win "$installed/Uninstall.exe" /S '_?=C:\Murik'
status=$?
[ $status -ne 0 ] || fail "uninstalling a plug-in in use ended with status 0"
expect_files "$installed" "the program folder after uninstalling a plug-in in use" "${installed_program[@]}"
expect_files "$plugins" "the VST folder after uninstalling a plug-in in use" Murik_RE_Converter.dll
[ -f "$send_to" ] || fail "uninstalling a plug-in in use removed the Send To entry"
[ -n "$(inspect entries "Murik RE Converter")" ] || fail "uninstalling a plug-in in use removed the Apps & features entry"
let_go

# Some installed files deleted by hand: the uninstaller, run in place to give its status, removes the rest.
rm "$installed/murik-convert.exe" "$installed/Examples/Warm Pad.repatch" "$start_menu/User Guide.lnk" \
  "$plugins/Murik_RE_Converter.dll"
win "$installed/Uninstall.exe" /S '_?=C:\Murik'
status=$?
[ $status -eq 0 ] || fail "uninstalling after files were deleted ended with status $status"
# run in place, the uninstaller cannot remove itself
expect_files "$installed" "the program folder after uninstalling" Uninstall.exe
[ ! -e "$plugins" ] || fail "the VST folder that setup made is still there, empty"
[ ! -e "$start_menu" ] || fail "the Start menu folder is still there after uninstalling"
[ ! -e "$send_to" ] || fail "the Send To entry is still there after uninstalling"
[ -z "$(inspect entries "Murik RE Converter")" ] || fail "Apps & features still lists the product after uninstalling"

[ "$failures" -eq 0 ] && echo "refused folders, a plug-in in use, an uninstall after deletions: all checks passed"
exit $((failures > 0))
