#!/usr/bin/env bash
# Checks that the plug-in DLL is one self-contained 64-bit file: it exports exactly VSTPluginMain
# and main (one routine under two names) and imports nothing but Windows system DLLs, so that a
# musician can drop it into any host's folder without the MinGW run-time DLLs beside it.
#   check-dll-exports.sh PATH/TO/Murik_RE_Converter.dll
set -euo pipefail

dll=${1:?usage: check-dll-exports.sh PATH/TO/Murik_RE_Converter.dll}
objdump=x86_64-w64-mingw32-objdump
command -v "$objdump" >/dev/null 2>&1 || { echo "check-dll-exports: $objdump is missing; run scripts/setup.sh" >&2; exit 1; }
[ -f "$dll" ] || { echo "check-dll-exports: $dll does not exist" >&2; exit 1; }

dump=$("$objdump" -p "$dll")
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

grep -q 'file format pei-x86-64' <<<"$dump" || fail "$dll is not a 64-bit PE file"

# The name table lists every exported name; the address table every exported routine.
names=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -n 's/^[[:space:]]*\[ *[0-9]*\] \(.*\)$/\1/p' | sort)
[ "$names" = "$(printf 'VSTPluginMain\nmain')" ] || fail "exported names are [$(echo $names)], expected [VSTPluginMain main]"
rvas=$(sed -n '/^Export Address Table -- Ordinal Base/,/^$/p' <<<"$dump" | awk '/Export RVA/ {print $(NF-2)}' | sort -u)
[ "$(wc -l <<<"$rvas")" = 1 ] || fail "the exports point at more than one routine: [$(echo $rvas)]"

# Windows' own DLLs only; MinGW's run-time (libstdc++, libgcc, winpthread) and zlib/libpng must be linked in.
system_dll='^(kernel32|user32|gdi32|advapi32|shell32|comdlg32|comctl32|ole32|oleaut32|msvcrt|ucrtbase|shlwapi|msimg32|uxtheme|winmm|imm32|version|ntdll|bcrypt|ws2_32|dwmapi|api-ms-win-[a-z0-9-]+)\.dll$'
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
[ -n "$imports" ] || fail "no imports found: is this the plug-in DLL?"
while read -r name; do
  [ -z "$name" ] && continue
  lower=$(tr '[:upper:]' '[:lower:]' <<<"$name")
  [[ $lower =~ $system_dll ]] || fail "imports $name, which is not a Windows system DLL"
done <<<"$imports"

if [ "$failures" -ne 0 ]; then
  echo "--- imports: $(echo $imports)"
  exit 1
fi
echo "check-dll-exports: exports VSTPluginMain and main (one routine); imports only $(echo $imports)"
