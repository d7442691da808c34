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
# The folder VST installers share (VSTPluginsPath), which setup proposes.
use_plugin_folder() { win "$inspector" set 'SOFTWARE\VST' VSTPluginsPath "$1" || fail "cannot set VSTPluginsPath to $1"; }

# What setup puts into the program folder.
installed_program=(murik-convert.exe murik-explorer.dll "User Guide.txt" LICENSE.txt "Third-party notices.txt" Uninstall.exe
  Examples/{"Bright Lead","Glass Bell","Round Bass","Warm Pad"}.repatch)
verb_keys=('SystemFileAssociations\.repatch\shell\MurikREConverter.Convert' 'Directory\shell\MurikREConverter.Convert')

# expect_version FILE VERSION: its version resource, read with GetFileVersionInfoW, is of VERSION.
expect_version() {
  local file=$1 version=$2 read
  read=$(inspect version "$(windows "$file")") || { fail "no version resource in $file"; return; }
  for line in "version=$version.0" "FileVersion=$version" "ProductVersion=$version" "ProductName=Murik RE Converter" \
    "CompanyName=Tolvane" "LegalCopyright=Copyright (c) 2026 Tolvane" "OriginalFilename=$(basename "$file")"; do
    grep -qxF -- "$line" <<<"$read" || fail "$file's version resource has no $line: $(tr '\n' ';' <<<"$read")"
  done
}

# expect_verbs present|absent: Explorer's verb on patches and folders, for every user.
expect_verbs() {
  local key values
  for key in "${verb_keys[@]}"; do
    values=$(inspect classes "$key" 2>/dev/null)
    if [ "$1" = present ]; then
      grep -qxF "=Convert with Murik RE Converter" <<<"$values" && grep -qxF "MultiSelectModel=Player" <<<"$values" ||
        fail "HKCR\\$key is [$(tr '\n' ';' <<<"$values")], expected the verb Convert with Murik RE Converter"
      grep -qxF "CLSID={2C34F4AF-8489-4356-B86E-AA98A1A1300C}" <<<"$(inspect classes "$key\\DropTarget" 2>/dev/null)" ||
        fail "HKCR\\$key has no DropTarget of murik-explorer.dll"
    else
      [ -z "$values" ] || fail "HKCR\\$key is still there: $(tr '\n' ';' <<<"$values")"
    fi
  done
}
