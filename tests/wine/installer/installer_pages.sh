#!/usr/bin/env bash
# The setup program's pages driven once as a person does, in a fresh prefix: the VST folder page
# (its screenshot kept) refuses a file and takes a new Cyrillic folder, the program folder page a
# Cyrillic folder, the finish page opens the guide; a second setup starts from the folders chosen;
# a third finds the plug-in loaded, says so, and finishes on Retry once it is let go; the silent
# uninstall then removes the folder that setup made and keeps the one that was there.
#   installer_pages.sh SETUP PAGES_TEST INSPECTOR ARTEFACTS
set -uo pipefail

usage="usage: installer_pages.sh SETUP PAGES_TEST INSPECTOR ARTEFACTS"
setup=$(readlink -f "${1:?$usage}")
pages_test=$(readlink -f "${2:?$usage}")
inspector=$(readlink -f "${3:?$usage}")
mkdir -p "${4:?$usage}"
screenshot="$(readlink -f "$4")/setup-plugin-folder.png"
work=$(mktemp -d)
. "$(dirname "$(readlink -f "$0")")/../../support/checks.sh"
. "$(dirname "$(readlink -f "$0")")/fresh_prefix.sh"

mkdir -p "$drive_c/Плагины VST"
printf 'another plug-in\n' >"$drive_c/Плагины VST/Other.dll"
printf 'not a folder\n' >"$drive_c/VST Plugins.txt"
win "$inspector" set 'SOFTWARE\VST' VSTPluginsPath 'C:\Плагины VST' || fail "cannot set VSTPluginsPath"
# Windows opens text files with Notepad; a fresh Wine prefix knows the program but not the extension.
win reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null || fail "cannot give .txt files to Notepad"

rm -f "$screenshot"
win "$pages_test" install "$setup" 'C:\Плагины VST' 'C:\Плагины VST\Мурик' "$program_folder_windows" 'C:\Программы\Мурик' \
  'C:\VST Plugins.txt' "$(windows "$screenshot")" || fail "the pages did not go as a person expects"
[ -s "$screenshot" ] || fail "no screenshot of the VST folder page at $screenshot"

expect_files "$drive_c/Плагины VST" "the VST folder" Other.dll Мурик/Murik_RE_Converter.dll
expect_files "$drive_c/Программы/Мурик" "the program folder" murik-convert.exe "User Guide.txt" Uninstall.exe \
  Examples/{"Bright Lead","Glass Bell","Round Bass","Warm Pad"}.repatch
[ -f "$send_to" ] || fail "no Send To entry"

win "$pages_test" remembered "$setup" 'C:\Плагины VST\Мурик' 'C:\Программы\Мурик' ||
  fail "a second setup does not start from the folders chosen before"

win "$pages_test" in-use "$setup" 'C:\Плагины VST\Мурик\Murik_RE_Converter.dll' ||
  fail "a plug-in in use is not said and retried"
expect_files "$drive_c/Плагины VST" "the VST folder after a retry" Other.dll Мурик/Murik_RE_Converter.dll

win "$drive_c/Программы/Мурик/Uninstall.exe" /S
wine_settles
expect_files "$drive_c/Плагины VST" "the VST folder after uninstalling" Other.dll
[ ! -e "$drive_c/Плагины VST/Мурик" ] || fail "the VST folder that setup made is still there"
[ ! -e "$drive_c/Программы/Мурик" ] || fail "the program folder is still there after uninstalling: $(files_below "$drive_c/Программы/Мурик" | tr "\n" ";")"

[ "$failures" -eq 0 ] && echo "the setup pages, a second setup and the uninstall: all checks passed"
exit $((failures > 0))
