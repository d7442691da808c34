/*
 * Finds an image by linear search; the first entry with the id is the one returned.
 */
#include "resources/embedded_images.h"

namespace murik::resources {

std::span<const std::uint8_t> embeddedPng(int id) {
    for (const EmbeddedImage& image : embeddedImages()) {
        if (image.id == id) return image.bytes;
    }
    return {};
}

}  // namespace murik::resources
