#!/usr/bin/env bash
# The setup program as a careful user (or a script) runs it silently, in a fresh prefix whose VST
# folder (VSTPluginsPath) has a Cyrillic name and already holds another plug-in: what it installs,
# the registry, the Start menu and Send To, the installed DLL in a host, the installed program on
# the installed examples, a folder sent to it as Explorer sends it, installing over an older
# version, and a silent uninstall that leaves the other plug-in, the VST folder and the user's
# presets and patches.
#   installer_silent.sh SETUP INSPECTOR DLL_LOAD_TEST CONSOLE_LAUNCHER STAGE SUMS_FILE
set -uo pipefail

usage="usage: installer_silent.sh SETUP INSPECTOR DLL_LOAD_TEST CONSOLE_LAUNCHER STAGE SUMS_FILE"
setup=$(readlink -f "${1:?$usage}")
inspector=$(readlink -f "${2:?$usage}")
dll_load_test=$(readlink -f "${3:?$usage}")
launcher=$(readlink -f "${4:?$usage}")
stage=$(readlink -f "${5:?$usage}")
sums=$(readlink -f "${6:?$usage}")
work=$(mktemp -d)
. "$(dirname "$(readlink -f "$0")")/../../support/checks.sh"
. "$(dirname "$(readlink -f "$0")")/fresh_prefix.sh"

plugins_windows='C:\Плагины VST'
plugins="$drive_c/Плагины VST"
patches_windows='C:\Мои патчи'
patches="$drive_c/Мои патчи"

mkdir -p "$plugins" "$patches"
cp "$dll_load_test" "$plugins/Other Synth.dll"
cp "$stage"/Examples/*.repatch "$patches/"
win "$inspector" set 'SOFTWARE\VST' VSTPluginsPath "$plugins_windows" || fail "cannot set VSTPluginsPath"

expect_value() {
  grep -qxF -- "$1" "$work/values.txt" || fail "the Apps & features entry has no $1: $(tr '\n' ';' <<<"$(cat "$work/values.txt")")"
}

# shortcut LINK TARGET ARGUMENTS: the link names that target with those arguments.
expect_shortcut() {
  [ -f "$1" ] || { fail "no shortcut $1"; return; }
  inspect shortcut "$(windows "$1")" >"$work/link.txt" || fail "cannot read $1"
  grep -qxF "target=$2" "$work/link.txt" || fail "$1 points at $(grep target= "$work/link.txt"), expected $2"
  grep -qxF "arguments=$3" "$work/link.txt" || fail "$1 passes $(grep arguments= "$work/link.txt"), expected '$3'"
}

check_installation() {
  local when=$1
  expect_files "$plugins" "$when: the VST folder" "Murik_RE_Converter.dll" "Other Synth.dll"
  cmp -s "$plugins/Murik_RE_Converter.dll" "$stage/Murik_RE_Converter.dll" || fail "$when: the installed DLL is not the release's"
  cmp -s "$plugins/Other Synth.dll" "$dll_load_test" || fail "$when: the other plug-in changed"
  expect_files "$program_folder" "$when: the program folder" "${installed_program[@]}"
  for file in murik-convert.exe "User Guide.txt" LICENSE.txt "Third-party notices.txt" Examples/{"Bright Lead","Glass Bell","Round Bass","Warm Pad"}.repatch; do
    cmp -s "$program_folder/$file" "$stage/$file" || fail "$when: the installed $file is not the release's"
  done
  expect_files "$start_menu" "$when: the Start menu folder" "User Guide.lnk" "Uninstall Murik RE Converter.lnk"
  expect_shortcut "$start_menu/User Guide.lnk" "$program_folder_windows\\User Guide.txt" ""
  expect_shortcut "$start_menu/Uninstall Murik RE Converter.lnk" "$program_folder_windows\\Uninstall.exe" ""
  expect_shortcut "$send_to" "$program_folder_windows\\murik-convert.exe" ""
  expect_version "$plugins/Murik_RE_Converter.dll" 1.6.2
  expect_version "$program_folder/murik-convert.exe" 1.6.2
  expect_version "$program_folder/murik-explorer.dll" 1.6.2
  expect_verbs present

  [ "$(inspect entries "Murik RE Converter")" = "Murik RE Converter" ] ||
    fail "$when: Apps & features lists [$(inspect entries "Murik RE Converter" | tr '\n' ';')], expected one entry"
  inspect values "$uninstall_key" >"$work/values.txt" || fail "$when: no Apps & features entry"
  expect_value "DisplayName=Murik RE Converter"
  expect_value "DisplayVersion=1.6.2"
  expect_value "Publisher=Tolvane"
  expect_value "InstallLocation=$program_folder_windows"
  expect_value "UninstallString=\"$program_folder_windows\\Uninstall.exe\""
  expect_value "QuietUninstallString=\"$program_folder_windows\\Uninstall.exe\" /S"
  expect_value "DisplayIcon=$program_folder_windows\\Uninstall.exe,0"
  expect_value "NoModify=1"
  expect_value "NoRepair=1"
  expect_value "PluginFolder=$plugins_windows"
  local size release
  size=$(sed -n 's/^EstimatedSize=//p' "$work/values.txt")
  release=$(du -sk --apparent-size "$stage" | cut -f1)
  # in KB, the release's files (each rounded its own way) and the uninstaller
  [ "${size:-0}" -ge $((release - 16)) ] && [ "${size:-0}" -le $((release + 400)) ] ||
    fail "$when: EstimatedSize is ${size:-missing}, the release's files take $release KB"
}

win "$setup" /S
status=$?
[ $status -eq 0 ] || fail "the silent installation ended with status $status"
check_installation "installed"

win "$dll_load_test" "$plugins_windows\\Murik_RE_Converter.dll" >"$work/load.txt" ||
  fail "the installed DLL does not load in the host: $(cat "$work/load.txt")"

"$here/../../cli/example_presets.sh" "$program_folder/Examples" "$sums" "$here/../wine-run.sh" "$wine_dir" \
  "$program_folder/murik-convert.exe" >"$work/examples.txt" 2>&1 ||
  fail "the installed program does not convert the installed examples: $(cat "$work/examples.txt")"

# Explorer starts the shortcut's target with its arguments and then the chosen items, in a console
# of its own: the user's folder, and the installed examples (their presets beside them).
send_to() {
  local arguments
  arguments=$(sed -n 's/^arguments=//p' "$work/link.txt")
  printf '%s' "${arguments:+$arguments }\"$1\"" >"$work/arguments.txt"
  timeout 180 "$here/../wine-run.sh" "$wine_dir" "$launcher" own "$(sed -n 's/^target=//p' "$work/link.txt")" \
    "$(windows "$work/arguments.txt")" "$(windows "$work/screen.txt")" ||
    fail "sending $1 to the program failed: $(cat "$work/screen.txt")"
}
inspect shortcut "$(windows "$send_to")" >"$work/link.txt"
send_to "$patches_windows"
expect_files "$patches (Murik presets)" "presets of a folder sent to the program" {"Bright Lead","Glass Bell","Round Bass","Warm Pad"}.fxp
send_to "$program_folder_windows\\Examples"
expect_files "$program_folder/Examples (Murik presets)" "presets of the installed examples sent to the program" \
  {"Bright Lead","Glass Bell","Round Bass","Warm Pad"}.fxp

# As an older version would have left it: another DLL and program, another version in the entry.
printf 'an older plug-in\n' >"$plugins/Murik_RE_Converter.dll"
printf 'an older program\n' >"$program_folder/murik-convert.exe"
win "$inspector" set "$uninstall_key" DisplayVersion 1.5.0 || fail "cannot write the older version"
win "$setup" /S
status=$?
[ $status -eq 0 ] || fail "installing over an older version ended with status $status"
installed_program+=(Examples\ \(Murik\ presets\)/{"Bright Lead","Glass Bell","Round Bass","Warm Pad"}.fxp)
check_installation "installed over an older version"

# The user's own things in the program's folders, which the uninstaller must leave.
printf 'made by the user\n' >"$program_folder/Examples/My Own.repatch"
printf 'a report\n' >"$program_folder/Examples/Murik RE Converter report.txt"

# The uninstaller goes on from a copy of itself, which deletes the original once that has ended.
# A loaded machine ends the original late; here it is held (mapped, as a running program is)
# until the copy has deleted the files before it, and let go a second later.
rm -f "$work/stop" "$work/hold.txt"
win "$inspector" hold "$program_folder_windows\\Uninstall.exe" "$(windows "$work/stop")" >"$work/hold.txt" &
holder=$!
for _ in $(seq 1 600); do grep -q loaded "$work/hold.txt" 2>/dev/null && break; sleep 0.1; done
win "$program_folder/Uninstall.exe" /S
for _ in $(seq 1 600); do [ -e "$program_folder/User Guide.txt" ] || break; sleep 0.1; done
sleep 1
touch "$work/stop"
wait "$holder"
wine_settles
expect_files "$plugins" "the VST folder after uninstalling" "Other Synth.dll"
expect_files "$program_folder" "the program folder after uninstalling" "Examples/My Own.repatch" \
  "Examples/Murik RE Converter report.txt" Examples\ \(Murik\ presets\)/{"Bright Lead","Glass Bell","Round Bass","Warm Pad"}.fxp
expect_files "$patches (Murik presets)" "the user's presets after uninstalling" {"Bright Lead","Glass Bell","Round Bass","Warm Pad"}.fxp
[ ! -e "$start_menu" ] || fail "the Start menu folder is still there after uninstalling"
[ ! -e "$send_to" ] || fail "the Send To entry is still there after uninstalling"
[ -z "$(inspect entries "Murik RE Converter")" ] || fail "Apps & features still lists the product after uninstalling"
expect_verbs absent

[ "$failures" -eq 0 ] && echo "silent install, Send To, install again, silent uninstall: all checks passed"
exit $((failures > 0))
