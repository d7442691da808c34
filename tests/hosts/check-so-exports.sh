#!/usr/bin/env bash
# Checks what a Linux host's dlsym can find in the plug-in: exactly the entry VSTPluginMain and
# its second name main, so that nothing else of ours can clash with a host's own symbols.
#   check-so-exports.sh PATH/TO/Murik_RE_Converter.so
set -euo pipefail
. "$(dirname "$(readlink -f "$0")")/../support/checks.sh"

so=${1:?usage: check-so-exports.sh PATH/TO/Murik_RE_Converter.so}
command -v nm >/dev/null 2>&1 || { echo "check-so-exports: nm is missing; run scripts/setup.sh" >&2; exit 1; }
[ -f "$so" ] || { echo "check-so-exports: $so does not exist" >&2; exit 1; }

# Defined dynamic symbols only; what the module takes from libc and libstdc++ is undefined here.
names=$(nm -D --defined-only "$so" | awk '{print $NF}' | sort)
[ "$names" = "$(printf 'VSTPluginMain\nmain')" ] || fail "$so exports [$(echo $names)], expected [VSTPluginMain main]"
[ "$failures" -eq 0 ] && echo "check-so-exports: exports exactly VSTPluginMain and main"
exit $((failures > 0))
