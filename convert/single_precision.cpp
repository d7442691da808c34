/*
 * Converts a float to an integer, settling NaN and huge values first because the plain cast is
 * undefined for them.
 */
#include "convert/single_precision.h"

#include <cmath>

namespace murik {

std::int64_t truncated(float value) {
    // 2^62 is exact as a float and fits in 64 bits, so casting the limit itself is well defined.
    constexpr float kLimit = 0x1p62f;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
    if (value <= -kLimit) return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(value);
}

}  // namespace murik
