#!/usr/bin/env bash
# The example patches convert into exactly the presets pinned beside this script, whichever
# build converts them: the native command line, or the Windows one under Wine.
#   example_presets.sh EXAMPLES_FOLDER SUMS_FILE COMMAND [ARGS...]
set -euo pipefail

examples=$(cd "${1:?usage: example_presets.sh EXAMPLES_FOLDER SUMS_FILE COMMAND...}" && pwd)
sums=$(readlink -f "${2:?usage: example_presets.sh EXAMPLES_FOLDER SUMS_FILE COMMAND...}")
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
cp "$examples"/*.repatch .
# the folder text "out" is encoded into every preset, so it must be the same in every run
"$@" --quiet --out out .
cd out
sha256sum --check --strict "$sums"
