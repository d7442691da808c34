#!/usr/bin/env bash
# A program that wine-run.sh starts runs without the kernel's address randomisation, so that the
# heap of Wine's loader lies below the shared user data at 0x7ffe0000, which Wine maps at every
# start; a randomised heap now and then lay there and the start failed without a word.
#   fixed_addresses.sh WINE-RUN DIR
set -uo pipefail
run=${1:?usage: fixed_addresses.sh WINE-RUN DIR}
dir=${2:?usage: fixed_addresses.sh WINE-RUN DIR}
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"
readonly no_randomise=0x0040000     # ADDR_NO_RANDOMIZE of personality(2)
readonly shared_user_data=0x7ffe0000

# a Windows program that lives a few seconds: its Unix process is the one wine-run.sh started
"$run" "$dir" cmd /c "ping -n 4 127.0.0.1 >nul" &
pid=$!
for _ in $(seq 1 100); do
  grep -q ' \[heap\]$' "/proc/$pid/maps" 2>/dev/null && grep -q "^${shared_user_data#0x}-" "/proc/$pid/maps" && break
  sleep 0.1
done
personality=0x$(cat "/proc/$pid/personality" 2>/dev/null)
heap=$(grep ' \[heap\]$' "/proc/$pid/maps" 2>/dev/null | cut -d' ' -f1)
wait "$pid" || fail "the program ended with status $?"

[ "$personality" != 0x ] || fail "no personality read of the program's process $pid"
[ $((personality & no_randomise)) -ne 0 ] || fail "the program ran with address randomisation (personality $personality)"
if [ -z "$heap" ]; then
  fail "no heap found in the maps of the program's process $pid"
else
  [ $((0x${heap#*-})) -le $((shared_user_data)) ] || fail "the loader's heap $heap lies above the shared user data at $shared_user_data, where it may cover it"
fi
[ "$failures" -eq 0 ] && echo "fixed addresses: all checks passed"
exit $((failures > 0))
