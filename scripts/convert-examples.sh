#!/usr/bin/env bash
# Converts the example patches into out/ with the command line built by the linux preset.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p out
./build/linux/murik-convert --out out examples
