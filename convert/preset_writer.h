#pragma once
// The .fxp program file of one Murik preset, as bytes in memory.

#include <array>
#include <cstddef>
#include <string_view>

#include "convert/parameter_image.h"

namespace murik {

inline constexpr std::size_t kPresetSize = 4152;
using PresetBytes = std::array<unsigned char, kPresetSize>;

// Header, program name (its first 27 bytes, zero-padded to 28, cut between characters of the
// code page of presets), then the 1024 parameters, every number big-endian. The program name is
// already in that code page (platform::presetTextOf).
PresetBytes encodePreset(const ParameterImage& image, std::string_view programName);

}  // namespace murik
