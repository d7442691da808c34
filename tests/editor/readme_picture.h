#pragma once
// The editor as the README shows it (docs/editor.png): a library dropped and an export folder
// chosen. scripts/draw-editor-picture.sh draws the picture again from this.

#include "kit/image.h"

namespace murik::testing {

kit::Image readmePicture();

}  // namespace murik::testing
