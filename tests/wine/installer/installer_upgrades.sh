#!/usr/bin/env bash
# One installation over the years, in a fresh prefix for each case, with the setups of 1.5.0, 1.6.2
# and 1.7.0 built from this tree:
#   moved-plugin   1.6.2 in a VST folder beside another plug-in, then 1.7.0 into C:\VST2 (/VSTDIR=):
#                  the plug-in moves, one copy of 1.7.0 is left; the uninstaller removes it and C:\VST2
#   moved-program  1.6.2 in one program folder, then 1.7.0 in another (/D=): the program moves with its
#                  uninstaller, shortcuts and entry; uninstalling leaves nothing
#   downgrade      1.5.0 over 1.7.0: silently refused with exit status 2 and nothing changed, unless
#                  /DOWNGRADE; the pages ask first (see installer_pages.sh)
#   nested         VST and program folders made several levels deep (Cyrillic, spaces): uninstalling
#                  removes them, parents included, and keeps the drive's other folders
#   empty-vst      an empty VST folder that setup did not make stays after uninstalling
#   versions       each file's version resource (GetFileVersionInfoW) and the plug-in's vendor version
#                  equal the entry's DisplayVersion
#   unrecorded     an installation as setups before the record left it (its entry, no record): 1.7.0
#                  into other folders moves it all the same
#   installer_upgrades.sh CASE SETUP_150 SETUP_162 SETUP_170 INSPECTOR
set -uo pipefail

usage="usage: installer_upgrades.sh CASE SETUP_150 SETUP_162 SETUP_170 INSPECTOR"
case_name=${1:?$usage}
setup150=$(readlink -f "${2:?$usage}")
setup162=$(readlink -f "${3:?$usage}")
setup170=$(readlink -f "${4:?$usage}")
inspector=$(readlink -f "${5:?$usage}")
work=$(mktemp -d)
. "$(dirname "$(readlink -f "$0")")/../../support/checks.sh"
. "$(dirname "$(readlink -f "$0")")/fresh_prefix.sh"

install() {
  local setup=$1
  shift
  win "$setup" /S "$@"
  status=$?
}
uninstall() {
  win "$1/Uninstall.exe" /S
  wine_settles
}
entry() { inspect values "$uninstall_key" 2>/dev/null | sed -n "s/^$1=//p"; }
expect_entry() {
  [ "$(inspect entries "Murik RE Converter")" = "Murik RE Converter" ] || fail "$3: Apps & features lists no single entry"
  [ "$(entry "$1")" = "$2" ] || fail "$3: the entry's $1 is '$(entry "$1")', expected '$2'"
}
expect_no_entry() { [ -z "$(inspect entries "Murik RE Converter")" ] || fail "$1: Apps & features still lists the product"; }

moved_plugin() {
  local steinberg="$drive_c/Program Files/Steinberg/VSTPlugins"
  mkdir -p "$steinberg"
  printf 'another plug-in\n' >"$steinberg/Other.dll"
  use_plugin_folder 'C:\Program Files\Steinberg\VSTPlugins'
  install "$setup162"
  expect_status 0 "$status" "installing 1.6.2"
  expect_files "$steinberg" "1.6.2's VST folder" Other.dll Murik_RE_Converter.dll
  install "$setup170" '/VSTDIR=C:\VST2'
  expect_status 0 "$status" "installing 1.7.0 into C:\\VST2"
  expect_files "$steinberg" "the VST folder 1.7.0 moved from" Other.dll
  expect_files "$drive_c/VST2" "the VST folder 1.7.0 moved to" Murik_RE_Converter.dll
  expect_version "$drive_c/VST2/Murik_RE_Converter.dll" 1.7.0
  expect_entry PluginFolder 'C:\VST2' "after the move"
  expect_entry DisplayVersion 1.7.0 "after the move"
  uninstall "$program_folder"
  [ ! -e "$drive_c/VST2" ] || fail "C:\\VST2, which setup made, is still there: $(files_below "$drive_c/VST2" | tr '\n' ';')"
  expect_files "$steinberg" "the other plug-in's folder after uninstalling" Other.dll
  expect_no_entry "after uninstalling"
}

moved_program() {
  # NSIS takes /D= only unquoted, and Wine quotes an argument with a space: folders without one
  local first="$drive_c/Programs/Some_Folder" second="$drive_c/Other_Place"
  install "$setup162" '/D=C:\Programs\Some_Folder'
  expect_status 0 "$status" "installing 1.6.2 into C:\\Programs\\Some_Folder"
  expect_files "$first" "1.6.2's program folder" "${installed_program[@]}"
  install "$setup170" '/D=C:\Other_Place'
  expect_status 0 "$status" "installing 1.7.0 into C:\\Other_Place"
  [ ! -e "$drive_c/Programs" ] || fail "the program folder 1.7.0 moved from is still there: $(files_below "$drive_c/Programs" | tr '\n' ';')"
  expect_files "$second" "the program folder 1.7.0 moved to" "${installed_program[@]}"
  expect_version "$second/murik-convert.exe" 1.7.0
  expect_entry InstallLocation 'C:\Other_Place' "after the move"
  inspect shortcut "$(windows "$send_to")" | grep -qxF 'target=C:\Other_Place\murik-convert.exe' ||
    fail "Send To does not start the moved program"
  inspect shortcut "$(windows "$start_menu/Uninstall Murik RE Converter.lnk")" | grep -qxF 'target=C:\Other_Place\Uninstall.exe' ||
    fail "the Start menu does not start the moved uninstaller"
  uninstall "$second"
  [ ! -e "$second" ] || fail "the program folder is still there after uninstalling: $(files_below "$second" | tr '\n' ';')"
  [ ! -e "$start_menu" ] || fail "the Start menu folder is still there after uninstalling"
  [ ! -e "$send_to" ] || fail "Send To is still there after uninstalling"
  [ ! -e "$drive_c/Program Files/VstPlugins" ] || fail "the VST folder that setup made is still there"
  expect_no_entry "after uninstalling"
}

downgrade() {
  local plugin="$drive_c/Program Files/VstPlugins/Murik_RE_Converter.dll" before
  install "$setup170"
  expect_status 0 "$status" "installing 1.7.0"
  before=$(cd "$drive_c" && find . -type f -printf '%p %s %T@\n' | LC_ALL=C sort)
  install "$setup150"
  expect_status 2 "$status" "installing 1.5.0 over 1.7.0 silently without /DOWNGRADE"
  [ "$(cd "$drive_c" && find . -type f -printf '%p %s %T@\n' | LC_ALL=C sort)" = "$before" ] ||
    fail "a refused downgrade changed files"
  expect_entry DisplayVersion 1.7.0 "after a refused downgrade"
  install "$setup150" /DOWNGRADE
  expect_status 0 "$status" "installing 1.5.0 over 1.7.0 with /DOWNGRADE"
  expect_version "$plugin" 1.5.0
  expect_entry DisplayVersion 1.5.0 "after a downgrade"
}

nested() {
  local plugins="$drive_c/Плагины/Мой VST" program="$drive_c/Мурик/Программа/Конвертер"
  printf 'the user'"'"'s own\n' >"$drive_c/keep.txt"
  # /VSTDIR= with a space, which Wine quotes whole, as cmd.exe passes "/VSTDIR=C:\Плагины\Мой VST"
  install "$setup162" '/VSTDIR=C:\Плагины\Мой VST' '/D=C:\Мурик\Программа\Конвертер'
  expect_status 0 "$status" "installing into nested new folders"
  expect_files "$plugins" "the nested VST folder" Murik_RE_Converter.dll
  expect_files "$program" "the nested program folder" "${installed_program[@]}"
  uninstall "$program"
  for made in "$drive_c/Плагины" "$drive_c/Мурик"; do
    [ ! -e "$made" ] || fail "$made, which setup made, is still there: $(cd "$made" && find . | tr '\n' ';')"
  done
  [ -f "$drive_c/keep.txt" ] && [ -d "$drive_c/users" ] && [ -d "$drive_c/windows" ] ||
    fail "uninstalling removed what setup did not make"
}

empty_vst() {
  mkdir -p "$drive_c/VstPlugins"
  use_plugin_folder 'C:\VstPlugins'
  install "$setup162"
  expect_status 0 "$status" "installing into an empty VST folder"
  expect_files "$drive_c/VstPlugins" "the empty VST folder" Murik_RE_Converter.dll
  # a second installation, which must not count the folder as its own either
  install "$setup162"
  expect_status 0 "$status" "installing again into the VST folder"
  uninstall "$program_folder"
  [ -d "$drive_c/VstPlugins" ] || fail "uninstalling removed the VST folder that was there before setup, empty"
  expect_files "$drive_c/VstPlugins" "the VST folder after uninstalling"
}

versions() {
  local setup version
  for setup in "$setup150" "$setup162" "$setup170"; do
    version=$(basename "$setup" | sed 's/^Murik_RE_Converter-\(.*\)-setup\.exe$/\1/')
    install "$setup" /DOWNGRADE
    expect_status 0 "$status" "installing $version"
    expect_entry DisplayVersion "$version" "after installing $version"
    expect_version "$drive_c/Program Files/VstPlugins/Murik_RE_Converter.dll" "$version"
    expect_version "$program_folder/murik-convert.exe" "$version"
    [ "$(inspect vendor-version "$(windows "$drive_c/Program Files/VstPlugins/Murik_RE_Converter.dll")")" = "version=$version" ] ||
      fail "the plug-in of $version declares the vendor version $(inspect vendor-version \
        "$(windows "$drive_c/Program Files/VstPlugins/Murik_RE_Converter.dll")")"
  done
}

unrecorded() {
  local old_plugins="$drive_c/Old VST" old_program="$drive_c/Old_Program"
  use_plugin_folder 'C:\Old VST'
  install "$setup162" '/D=C:\Old_Program'
  expect_status 0 "$status" "installing 1.6.2"
  # what the setups before the record wrote: the folders, and whether setup made the VST folder
  for key in "Installed files" "Made folders"; do
    win reg delete "HKLM\\$uninstall_key\\$key" /f >/dev/null || fail "cannot delete the record's $key"
  done
  win "$inspector" set "$uninstall_key" PluginFolderMade 1 || fail "cannot write PluginFolderMade"
  rm "$old_program"/{LICENSE.txt,"Third-party notices.txt",murik-explorer.dll}
  install "$setup170" '/VSTDIR=C:\New VST' '/D=C:\New_Program'
  expect_status 0 "$status" "installing 1.7.0 over an unrecorded installation"
  [ ! -e "$old_plugins" ] || fail "the old VST folder, made by setup, is still there: $(files_below "$old_plugins" | tr '\n' ';')"
  [ ! -e "$old_program" ] || fail "the old program folder is still there: $(files_below "$old_program" | tr '\n' ';')"
  expect_files "$drive_c/New VST" "the new VST folder" Murik_RE_Converter.dll
  expect_files "$drive_c/New_Program" "the new program folder" "${installed_program[@]}"
  uninstall "$drive_c/New_Program"
  for made in "$drive_c/New VST" "$drive_c/New_Program" "$start_menu"; do
    [ ! -e "$made" ] || fail "$made is still there after uninstalling"
  done
}

case $case_name in
  moved-plugin) moved_plugin ;;
  moved-program) moved_program ;;
  downgrade) downgrade ;;
  nested) nested ;;
  empty-vst) empty_vst ;;
  versions) versions ;;
  unrecorded) unrecorded ;;
  *) echo "$usage"; exit 2 ;;
esac

[ "$failures" -eq 0 ] && echo "$case_name: all checks passed"
exit $((failures > 0))
