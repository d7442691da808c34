#pragma once
// Single-precision building blocks of the conversion: every value it stores is a 32-bit float
// formed step by step, so the results match the target synthesizer's own rounding bit for bit.

#include <bit>
#include <cfloat>
#include <cstdint>

// Each float operation must round to single precision at once (no x87 excess precision).
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round each step to single precision");

namespace murik {

constexpr float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Added before every scaling so that truncating value x range + 0.1 gives the integer back.
inline constexpr float kTenth = fromBits(0x3DCCCCCDu);

// Truncation toward zero; saturates far outside the 32-bit range, and NaN gives 0, so that no
// stored value can make the conversion undefined.
std::int64_t truncated(float value);

}  // namespace murik
