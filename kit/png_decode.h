#pragma once
// PNG bytes to premultiplied pixels.

#include <cstdint>
#include <span>

#include "kit/image.h"

namespace murik::kit {

// An empty image when the bytes are not a PNG that libpng can read.
Image decodePng(std::span<const std::uint8_t> bytes);

}  // namespace murik::kit
