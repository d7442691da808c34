#pragma once
// Decoded pixels, row by row from the top, premultiplied.

#include <vector>

#include "kit/pixel.h"

namespace murik::kit {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // width * height

    bool isEmpty() const { return width <= 0 || height <= 0; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace murik::kit
