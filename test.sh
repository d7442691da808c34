#!/usr/bin/env bash
# The whole test suite: install what is missing, build both presets with their tests (the presets
# turn them on again after a ./build.sh), run every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh
status=0
# linux-asan runs the native suite again under AddressSanitizer and UBSan, and the fuzz targets.
for preset in linux linux-asan windows; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== ctest --preset $preset"
  ctest --preset "$preset" || status=1
done
exit $status
