#!/usr/bin/env bash
# Runs one Windows program in the prefix and display that wine-env.sh started in DIR.
#   wine-run.sh DIR PROGRAM.exe [ARGS...]
set -euo pipefail
dir=${1:?usage: wine-run.sh DIR PROGRAM [ARGS...]}
shift
[ -f "$dir/display" ] && [ -f "$dir/wine" ] || { echo "wine-run: $dir was not started by wine-env.sh" >&2; exit 1; }
export WINEPREFIX="$dir/prefix" WINEDEBUG=-all DISPLAY="$(cat "$dir/display")"
# Debian's wine64 comes without the preloader that reserves Windows' fixed addresses before
# anything else is mapped. With the kernel's address randomisation the loader's heap lands now and
# then (about one start in a thousand) on the shared user data at 0x7ffe0000, and Wine ends before
# the program runs, with status 1 and, under WINEDEBUG=-all, without a word ("failed to map the
# shared user data: c0000018"). Without the randomisation the heap lies just above the loader.
exec setarch "$(uname -m)" -R "$(cat "$dir/wine")" "$@"
