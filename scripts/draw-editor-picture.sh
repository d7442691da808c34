#!/usr/bin/env bash
# Draws docs/editor.png, the README's picture, from the real editor on the headless kit; the
# editor's test fails while the picture and the editor's drawing differ.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null
cmake --build --preset linux --target draw_readme_picture
build/linux/tests/editor/draw_readme_picture docs/editor.png
