#!/bin/bash
# The rooms keep to their layers: no room includes one above it (plugin/, editor/, plugin_batch/,
# batch/, convert/, kit/, vst/, platform/, from the top), plugin_batch/, batch/ and convert/
# nothing of kit/ either, convert/ nothing of batch/, and cli/ nothing of the plug-in, its batch,
# its editor or the GUI kit; their tests likewise. Prints every
# include that breaks this (FILE:LINE:TEXT) and fails. Usage: room_includes.sh ROOT
set -eu
root=$1
. "$(dirname "$0")/../support/checks.sh"
forbid() {  # room, the rooms it must not include (an extended regular expression)
  if [ ! -d "$root/$1" ]; then
    echo "no folder $root/$1"
    exit 2
  fi
  if grep -rnIE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($2)/" "$root/$1"; then
    failures=$((failures + 1))
  fi
}
forbid editor 'plugin|cli'
forbid plugin_batch 'editor|kit|plugin|cli'
forbid batch 'plugin_batch|editor|kit|plugin|cli'
forbid convert 'batch|plugin_batch|editor|kit|plugin|cli'
forbid kit 'plugin|editor|plugin_batch|batch|convert|cli'
forbid vst 'plugin|editor|plugin_batch|batch|convert|kit|cli'
forbid platform 'plugin|editor|plugin_batch|batch|convert|kit|vst|cli|resources'
forbid cli 'plugin|editor|plugin_batch|kit'
# The tests mirror the rooms.
forbid tests/editor 'plugin|cli|tests/(plugin|cli)'
forbid tests/plugin_batch 'editor|kit|plugin|cli|tests/(editor|kit|plugin|cli)'
forbid tests/batch 'plugin_batch|editor|kit|plugin|cli|tests/(plugin_batch|editor|kit|plugin|cli)'
forbid tests/convert 'batch|plugin_batch|editor|kit|plugin|cli|tests/(batch|plugin_batch|editor|kit|plugin|cli)'
forbid tests/kit 'plugin|editor|plugin_batch|batch|convert|cli|tests/(plugin|editor|plugin_batch|batch|convert|cli)'
forbid tests/cli 'plugin|editor|plugin_batch|kit|tests/(plugin|editor|plugin_batch|kit)'
exit $((failures > 0))
