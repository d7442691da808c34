#!/usr/bin/env bash
# Runs one Windows program in the prefix and display that wine-env.sh started in DIR.
#   wine-run.sh DIR PROGRAM.exe [ARGS...]
set -euo pipefail
dir=${1:?usage: wine-run.sh DIR PROGRAM [ARGS...]}
shift
[ -f "$dir/display" ] && [ -f "$dir/wine" ] || { echo "wine-run: $dir was not started by wine-env.sh" >&2; exit 1; }
export WINEPREFIX="$dir/prefix" WINEDEBUG=-all DISPLAY="$(cat "$dir/display")"
exec "$(cat "$dir/wine")" "$@"
