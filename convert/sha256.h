#pragma once
// SHA-256 of a byte string, as 64 lower-case hex digits: what the record of presets keeps of each
// preset, so that a preset is known again by its bytes alone.

#include <string>
#include <string_view>

namespace murik {

std::string sha256(std::string_view bytes);

}  // namespace murik
