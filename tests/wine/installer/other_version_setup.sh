#!/usr/bin/env bash
# The setup program of another version, built from this very tree as a release of that version
# would be (the product only, with -DMURIK_VERSION), for the tests of upgrades and downgrades.
#   other_version_setup.sh SOURCE_TREE FOLDER VERSION...
# Each version is built in FOLDER/VERSION, its setup left as FOLDER/Murik_RE_Converter-VERSION-setup.exe.
set -uo pipefail

usage="usage: other_version_setup.sh SOURCE_TREE FOLDER VERSION..."
source_tree=$(readlink -f "${1:?$usage}")
folder=$(readlink -f "${2:?$usage}")
shift 2
[ $# -gt 0 ] || { echo "$usage"; exit 2; }

build() {
  local version=$1 tree="$folder/$1"
  cmake -S "$source_tree" -B "$tree" -G Ninja --toolchain "$source_tree/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMURIK_BUILD_TESTS=OFF -DMURIK_VERSION="$version" -DMURIK_DIST_FOLDER="$folder" \
    >"$tree.log" 2>&1 && cmake --build "$tree" --target setup >>"$tree.log" 2>&1 ||
    { echo "FAIL: the setup of $version does not build: $(tail -20 "$tree.log")"; return 1; }
  echo "built $folder/Murik_RE_Converter-$version-setup.exe"
}

mkdir -p "$folder"
pids=()
for version in "$@"; do
  build "$version" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
