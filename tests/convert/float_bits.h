#pragma once
// Stored values are compared by their bits: two floats that print alike can still differ.

#include <bit>
#include <cstdint>

namespace murik::test {

inline std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

}  // namespace murik::test
