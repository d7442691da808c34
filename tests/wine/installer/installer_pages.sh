#!/usr/bin/env bash
# The setup program's pages driven once as a person does, in a fresh prefix, a screenshot of each
# page kept in ARTEFACTS: welcome, licence, the VST folder page (its Browse dialog; a file and a
# relative path refused; a new Cyrillic folder taken), the program folder page (a Cyrillic folder),
# the summary, the finish page, which opens the guide; a second setup, of 1.7.0, says what is
# installed, starts from the folders chosen and sums up a move of the plug-in; 1.5.0 asks before replacing the newer 1.6.2; a
# third 1.6.2 finds the plug-in loaded, says so, and finishes on Retry once it is let go; the
# uninstaller's confirm page names the DLL; the silent uninstall then removes the folder that
# setup made and keeps the one that was there.
#   installer_pages.sh SETUP SETUP_150 SETUP_170 PAGES_TEST INSPECTOR STAGE ARTEFACTS
set -uo pipefail

usage="usage: installer_pages.sh SETUP SETUP_150 SETUP_170 PAGES_TEST INSPECTOR STAGE ARTEFACTS"
setup=$(readlink -f "${1:?$usage}")
setup150=$(readlink -f "${2:?$usage}")
setup170=$(readlink -f "${3:?$usage}")
pages_test=$(readlink -f "${4:?$usage}")
inspector=$(readlink -f "${5:?$usage}")
stage=$(readlink -f "${6:?$usage}")
mkdir -p "${7:?$usage}"
artefacts=$(readlink -f "$7")
work=$(mktemp -d)
. "$(dirname "$(readlink -f "$0")")/../../support/checks.sh"
. "$(dirname "$(readlink -f "$0")")/fresh_prefix.sh"

mkdir -p "$drive_c/Плагины VST"
printf 'another plug-in\n' >"$drive_c/Плагины VST/Other.dll"
printf 'not a folder\n' >"$drive_c/VST Plugins.txt"
win "$inspector" set 'SOFTWARE\VST' VSTPluginsPath 'C:\Плагины VST' || fail "cannot set VSTPluginsPath"
# Windows opens text files with Notepad; a fresh Wine prefix knows the program but not the extension.
win reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null || fail "cannot give .txt files to Notepad"

pages=(setup-1-welcome setup-2-licence setup-3-vst-folder setup-3b-vst-folder-browse setup-4-program-folder
  setup-5-summary setup-5b-summary-of-a-move setup-6-finish setup-0-downgrade-asked uninstall-1-confirm)
for page in "${pages[@]}"; do rm -f "$artefacts/$page.png"; done
win "$pages_test" install "$setup" 'C:\Плагины VST' 'C:\Плагины VST\Мурик' "$program_folder_windows" 'C:\Программы\Мурик' \
  'C:\VST Plugins.txt' "$(windows "$stage/Murik_RE_Converter.dll")" "$(windows "$artefacts")" ||
  fail "the pages did not go as a person expects"

expect_files "$drive_c/Плагины VST" "the VST folder" Other.dll Мурик/Murik_RE_Converter.dll
expect_files "$drive_c/Программы/Мурик" "the program folder" "${installed_program[@]}"
[ -f "$send_to" ] || fail "no Send To entry"

win "$pages_test" remembered "$setup170" 'Murik RE Converter 1.6.2 is installed; this installs 1.7.0 in its place.' \
  'C:\Плагины VST\Мурик' 'C:\Программы\Мурик' 'C:\VST2' "$(windows "$artefacts")" ||
  fail "a second setup does not say what is installed, start from the folders chosen before, or sum up a move"
[ ! -e "$drive_c/VST2" ] || fail "a cancelled setup made C:\VST2"

win "$pages_test" downgrade "$setup150" "$(windows "$artefacts")" || fail "an older setup does not ask before a downgrade"
expect_version "$drive_c/Плагины VST/Мурик/Murik_RE_Converter.dll" 1.6.2

win "$pages_test" in-use "$setup" 'C:\Плагины VST\Мурик\Murik_RE_Converter.dll' ||
  fail "a plug-in in use is not said and retried"
expect_files "$drive_c/Плагины VST" "the VST folder after a retry" Other.dll Мурик/Murik_RE_Converter.dll

win "$pages_test" uninstall 'C:\Программы\Мурик\Uninstall.exe' 'C:\Плагины VST\Мурик\Murik_RE_Converter.dll' \
  "$(windows "$artefacts")" || fail "the uninstaller's confirm page does not name what it removes"
expect_files "$drive_c/Программы/Мурик" "the program folder after a cancelled uninstallation" "${installed_program[@]}"

win "$drive_c/Программы/Мурик/Uninstall.exe" /S
wine_settles
expect_files "$drive_c/Плагины VST" "the VST folder after uninstalling" Other.dll
[ ! -e "$drive_c/Плагины VST/Мурик" ] || fail "the VST folder that setup made is still there"
[ ! -e "$drive_c/Программы" ] || fail "the program folders are still there after uninstalling: $(files_below "$drive_c/Программы" | tr "\n" ";")"

for page in "${pages[@]}"; do
  [ -s "$artefacts/$page.png" ] || fail "no screenshot of $page in $artefacts"
done

[ "$failures" -eq 0 ] && echo "the setup pages, a second setup, a downgrade asked, the uninstall: all checks passed"
exit $((failures > 0))
