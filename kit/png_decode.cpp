#include "kit/png_decode.h"

#include <png.h>

#include <cstring>

namespace murik::kit {
namespace {

// libpng's simplified reader hands out straight alpha; surfaces keep it premultiplied.
void premultiplyRgba(const std::vector<std::uint8_t>& rgba, Image& image) {
    image.pixels.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        image.pixels[i] = premultiplied(p[0], p[1], p[2], p[3]);
    }
}

// Frees what libpng holds however the decoding ends, an allocation that throws included.
struct PngReading {
    PngReading() {
        std::memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
    }
    ~PngReading() { png_image_free(&png); }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;

    png_image png;
};

}  // namespace

Image decodePng(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    PngReading reading;
    png_image& png = reading.png;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) return {};
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0) return {};
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    premultiplyRgba(rgba, image);
    return image;
}

}  // namespace murik::kit
