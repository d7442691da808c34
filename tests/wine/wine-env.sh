#!/usr/bin/env bash
# Starts and stops the Wine prefix and the Xvfb display that the Windows tests run in.
#   wine-env.sh start DIR   make DIR/prefix (once) and start Xvfb; DIR/display names it
#   wine-env.sh stop DIR    stop the wineserver of DIR/prefix and the Xvfb started here
set -euo pipefail

action=${1:?usage: wine-env.sh start|stop DIR}
dir=${2:?usage: wine-env.sh start|stop DIR}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

require() {
  command -v "$1" >/dev/null 2>&1 || [ -x "$1" ] || {
    echo "wine-env: $1 is missing; run scripts/setup.sh" >&2
    exit 1
  }
}

free_display() {
  local n
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo "$n"; return 0; }
  done
  echo "wine-env: no free X display number" >&2
  exit 1
}

start() {
  require "$wine"
  require Xvfb
  mkdir -p "$dir"
  stop_quietly
  local display
  display=$(free_display)
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  echo $! >"$dir/xvfb.pid"
  echo ":$display" >"$dir/display"
  local i
  for i in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
  export WINEPREFIX="$dir/prefix" WINEDEBUG=-all DISPLAY=":$display" WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot -i >"$dir/wineboot.log" 2>&1
  fi
  "$wineserver" -w
}

stop_quietly() {
  if [ -d "$dir/prefix" ]; then WINEPREFIX="$dir/prefix" "$wineserver" -k 2>/dev/null || true; fi
  if [ -f "$dir/xvfb.pid" ]; then
    kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
    rm -f "$dir/xvfb.pid"
  fi
}

case "$action" in
  start) start ;;
  stop) stop_quietly ;;
  *) echo "usage: wine-env.sh start|stop DIR" >&2; exit 2 ;;
esac
