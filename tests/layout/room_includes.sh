#!/bin/sh
# The rooms of the conversion keep to their own: convert/ converts one patch and includes nothing
# of the rooms that run many patches or host them; batch/ runs many and includes nothing of the
# plug-in, its editor, the GUI kit or the command line; their tests likewise. Prints every
# include that breaks this (FILE:LINE:TEXT) and fails. Usage: room_includes.sh ROOT
set -eu
root=$1
status=0
forbid() {  # room, the rooms it must not include (an extended regular expression)
  if [ ! -d "$root/$1" ]; then
    echo "no folder $root/$1"
    exit 2
  fi
  if grep -rnIE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($2)/" "$root/$1"; then
    status=1
  fi
}
forbid convert 'batch|editor|kit|plugin|cli'
forbid batch 'editor|kit|plugin|cli'
# The tests mirror the rooms.
forbid tests/convert 'batch|editor|kit|plugin|cli|tests/(batch|editor|kit|plugin|cli)'
forbid tests/batch 'editor|kit|plugin|cli|tests/(editor|kit|plugin|cli)'
exit $status
