#!/usr/bin/env bash
# The main job: install what is missing, build the product of both presets (no test program:
# ./test.sh builds those), convert the example patches.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh
for preset in linux windows; do
  cmake --preset "$preset" -DMURIK_BUILD_TESTS=OFF >/dev/null
  cmake --build --preset "$preset"
done

cmake --build --preset windows --target dist
./scripts/convert-examples.sh

echo
echo "The plug-in for Windows hosts: $(pwd)/build/windows/Murik_RE_Converter.dll"
echo "The plug-in for Linux hosts:   $(pwd)/build/linux/Murik_RE_Converter.so"
echo "The command line:              $(pwd)/build/linux/murik-convert (and build/windows/murik-convert.exe)"
echo "The release archive:           $(ls "$(pwd)"/dist/Murik_RE_Converter-*-win64.zip)"
echo "The setup program:             $(ls "$(pwd)"/dist/Murik_RE_Converter-*-setup.exe)"
