#pragma once
// The target synthesizer's 1024 normalised parameters, as one fixed array of floats.

#include <array>

namespace murik {

inline constexpr int kParameterCount = 1024;

// Indexed 0 to 1023; values are normally 0.0 to 1.0 but a working image is never clamped.
using ParameterImage = std::array<float, kParameterCount>;

}  // namespace murik
