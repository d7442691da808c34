/*
 * Serves images by id from the data embedded in the program.
 */
#include "kit/png_resource.h"

#include "resources/embedded_images.h"

namespace murik::kit {

std::span<const std::uint8_t> pngResource(int id) { return resources::embeddedPng(id); }

}  // namespace murik::kit
