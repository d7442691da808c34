#!/usr/bin/env bash
# Starts and stops the Wine prefix and the Xvfb display that the Windows tests run in.
#   wine-env.sh start DIR [KEEPER]  make DIR/prefix (once) and start Xvfb; DIR/display names it,
#                           DIR/wine and DIR/wineserver the Wine found; with KEEPER (the path of
#                           desktop_keeper.exe) the prefix's desktop is then held up until the stop
#   wine-env.sh stop DIR    stop the wineserver of DIR/prefix (the keeper with it) and the Xvfb
#                           started here
# The prefix belongs to DIR alone; the display is one that no other X server holds.
set -euo pipefail

action=${1:?usage: wine-env.sh start DIR [KEEPER] | stop DIR}
dir=${2:?usage: wine-env.sh start DIR [KEEPER] | stop DIR}
keeper=${3:-}

# Wine's 64-bit loader: $MURIK_WINE when set, else wine64 or wine on PATH, else where Debian's
# wine64 package keeps it (off PATH unless the wine package adds its wrappers).
find_wine() {
  local candidate
  for candidate in "${MURIK_WINE:-}" "$(command -v wine64 || true)" "$(command -v wine || true)" /usr/lib/wine/wine64; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      echo "$candidate"
      return 0
    fi
  done
  echo "wine-env: no Wine loader found (MURIK_WINE, wine64 or wine on PATH, /usr/lib/wine/wine64);" \
    "install Debian's wine64 package (scripts/setup.sh does) or set MURIK_WINE" >&2
  exit 1
}

# The server of that loader lies beside it; a wrapper's server is on PATH beside the wrapper.
find_wineserver() {
  local candidate
  for candidate in "$(dirname "$1")/wineserver64" "$(dirname "$1")/wineserver" "$(command -v wineserver || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      echo "$candidate"
      return 0
    fi
  done
  echo "wine-env: no wineserver beside $1 nor on PATH; install Debian's wine64 package (scripts/setup.sh does)" >&2
  exit 1
}

require() {
  command -v "$1" >/dev/null 2>&1 || {
    echo "wine-env: $1 is missing; install Debian's $2 package (scripts/setup.sh does)" >&2
    exit 1
  }
}

# Xvfb itself takes the first display number that no server holds (binding its socket is the
# lock, so two runs starting together never get the same one) and writes it, with a newline,
# to descriptor 3 once it listens.
start_xvfb() {
  local number="$dir/display-number"
  : >"$number"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >"$dir/xvfb.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$dir/xvfb.pid"
  local i n
  for i in $(seq 1 300); do
    # read fails until the newline is there
    if read -r n <"$number" && [[ $n =~ ^[0-9]+$ ]]; then
      echo ":$n" >"$dir/display"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || {
      echo "wine-env: Xvfb ended before it listened: $(cat "$dir/xvfb.log")" >&2
      exit 1
    }
    sleep 0.1
  done
  echo "wine-env: Xvfb did not listen within 30 s; see $dir/xvfb.log" >&2
  exit 1
}

# Wine started as wine-run.sh starts it, with the kernel's address randomisation off (see there
# why).
run_wine() {
  setarch "$(uname -m)" -R "$wine" "$@"
}

# A crashing test program starts winedbg, whose crash window would wait for a click that never
# comes and hold the run until ctest's timeout; without the window winedbg prints the backtrace
# into the test's output and ends the program.
no_crash_window() {
  run_wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >>"$dir/wineboot.log" 2>&1
}

# desktop_keeper.exe keeps the prefix's desktop up from now to the stop, so that no test makes its
# first window while another one starts the desktop. A keeper that met a desktop still coming up
# ends at once without its ready file, and is started again.
hold_desktop() {
  local ready="$dir/desktop-ready" attempt pid i
  for attempt in 1 2 3; do
    rm -f "$ready"
    run_wine "$keeper" "Z:${ready//\//\\}" </dev/null >>"$dir/keeper.log" 2>&1 &
    pid=$!
    for i in $(seq 1 1200); do
      [ -f "$ready" ] && return 0
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && { echo "wine-env: the desktop keeper did not get a window within 120 s" >&2; exit 1; }
    echo "wine-env: the desktop keeper ended before it got a window (attempt $attempt): $(tail -n 2 "$dir/keeper.log")" >&2
  done
  echo "wine-env: the prefix's desktop did not come up; see $dir/keeper.log" >&2
  exit 1
}

start() {
  wine=$(find_wine)
  wineserver=$(find_wineserver "$wine")
  require Xvfb xvfb
  mkdir -p "$dir"
  # wine-run.sh and the stop take the same Wine
  echo "$wine" >"$dir/wine"
  echo "$wineserver" >"$dir/wineserver"
  stop_quietly
  start_xvfb
  export WINEPREFIX="$dir/prefix" WINEDEBUG=-all DISPLAY="$(cat "$dir/display")" WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    run_wine wineboot -i >"$dir/wineboot.log" 2>&1
  fi
  no_crash_window
  "$wineserver" -w
  if [ -n "$keeper" ]; then hold_desktop; fi
}

stop_quietly() {
  if [ -d "$dir/prefix" ] && [ -f "$dir/wineserver" ]; then
    WINEPREFIX="$dir/prefix" "$(cat "$dir/wineserver")" -k 2>/dev/null || true
  fi
  if [ -f "$dir/xvfb.pid" ]; then
    kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
    rm -f "$dir/xvfb.pid"
  fi
  # the number may go to another server now
  rm -f "$dir/display" "$dir/display-number"
}

case "$action" in
  start) start ;;
  stop) stop_quietly ;;
  *) echo "usage: wine-env.sh start|stop DIR" >&2; exit 2 ;;
esac
