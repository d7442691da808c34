/*
 * Turns pixels into PNG data in memory or in a file through libpng's simplified API. Both ways
 * start from the same header, and a failed write throws std::runtime_error. Images are
 * premultiplied while PNG holds straight alpha, so saving an image first divides the alpha out
 * again.
 */
#include "png_file.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace murik::kit::testing {
namespace {

png_image header(int width, int height) {
    png_image png;
    // libpng needs the whole structure zeroed before use, its internal pointer included.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    // Four bytes in the order red, green, blue, alpha, which is the layout of StraightPixel, so a
    // vector of them is passed as it is.
    png.format = PNG_FORMAT_RGBA;
    return png;
}

std::uint8_t unpremultiplied(std::uint8_t channel, std::uint8_t alpha) {
    // Adding alpha / 2 rounds to nearest, and alpha 0 must not reach the division. Small alphas
    // lose detail: 200 at alpha 64 is stored as 50 and comes back as 12782 / 64 = 199. A channel
    // must not exceed its alpha, or the quotient would not fit in a byte.
    return alpha == 0 ? 0 : static_cast<std::uint8_t>((channel * 255u + alpha / 2u) / alpha);
}

std::vector<StraightPixel> straight(const Image& image) {
    std::vector<StraightPixel> out;
    for (const Pixel p : image.pixels) {
        const std::uint8_t a = alphaOf(p);
        out.push_back({unpremultiplied(redOf(p), a), unpremultiplied(greenOf(p), a), unpremultiplied(blueOf(p), a), a});
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<StraightPixel>& pixels) {
    png_image png = header(width, height);
    png_alloc_size_t size = 0;
    // With no buffer libpng only works out the size needed. The 0 for the row stride means rows
    // without gaps.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot size the test PNG");
    }
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot encode the test PNG");
    }
    // The second call sets size to the bytes really written, so the vector is cut to that.
    bytes.resize(size);
    return bytes;
}

void savePng(const Image& image, const std::string& path) {
    png_image png = header(image.width, image.height);
    const std::vector<StraightPixel> pixels = straight(image);
    if (png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string saveArtefact(const Image& image, const std::string& name) {
    std::filesystem::create_directories(MURIK_ARTEFACT_DIR);
    const std::string path = std::string(MURIK_ARTEFACT_DIR) + "/" + name;
    savePng(image, path);
    return path;
}

}  // namespace murik::kit::testing
