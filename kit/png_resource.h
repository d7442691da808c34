#pragma once
// The module's images: resources of type "PNG" by numeric id. On Windows they are read from the
// module that holds the kit; elsewhere from the arrays compiled into the program.

#include <cstdint>
#include <span>

namespace murik::kit {

// Empty when there is no such resource. The bytes live as long as the module.
std::span<const std::uint8_t> pngResource(int id);

}  // namespace murik::kit
