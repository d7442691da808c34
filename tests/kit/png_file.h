#pragma once
// PNG files for tests: encoding known pixels, and saving what a surface shows as an artefact.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/image.h"

namespace murik::kit::testing {

struct StraightPixel {
    std::uint8_t red, green, blue, alpha;
};

// A PNG of width x height straight-alpha pixels, rows from the top.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<StraightPixel>& pixels);

// Writes image (premultiplied) as a PNG file at path.
void savePng(const Image& image, const std::string& path);

// Writes image (premultiplied) into the build's artefact folder as name and returns the path.
std::string saveArtefact(const Image& image, const std::string& name);

}  // namespace murik::kit::testing
