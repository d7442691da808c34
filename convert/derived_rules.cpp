/*
 * Turns integers from a patch into the floats that the preset stores, either as a position among
 * 346 group positions or through an integer rule. Both results add 0.1 before the scaling, so they
 * lie slightly above the exact step.
 */
#include "convert/derived_rules.h"

#include <array>
#include <cstddef>

#include "convert/single_precision.h"

namespace murik {
namespace {

// Where each selector's group starts among the 346 positions.
constexpr std::array<std::int64_t, kGroupCount> kGroupStart = {0,   15,  31,  47,  54,  70,  86,  102,
                                                               118, 134, 150, 166, 182, 198, 214, 230,
                                                               246, 251, 257, 270, 286, 302, 318, 334};

constexpr float kOneIn346 = fromBits(0x3B3D6910u);

// 64-bit, so no entry can make the sum or n + 1 overflow.
std::int64_t derivedInteger(IntegerRule rule, std::int32_t n) {
    switch (rule) {
        case IntegerRule::oneAsTwo:
            return n == 1 ? 2 : n;
        case IntegerRule::reversed:
            return n >= 0 && n <= 3 ? 3 - n : 0;
        case IntegerRule::plusOne:
            return std::int64_t{n} + 1;
        case IntegerRule::none:
        case IntegerRule::same:
            break;
    }
    return n;
}

}  // namespace

float groupParameter(std::int32_t selector, std::int32_t entry) {
    // The caller must have checked the selector, since it indexes the table unchecked. Selector 5
    // with entry 3 gives 70 + 3 = 73, hence 73.1 / 346, about 0.2113.
    const std::int64_t group = entry + kGroupStart[static_cast<std::size_t>(selector)];
    return (static_cast<float>(group) + kTenth) * kOneIn346;
}

float integerParameter(IntegerRule rule, float factor, std::int32_t n) {
    return (static_cast<float>(derivedInteger(rule, n)) + kTenth) * factor;
}

}  // namespace murik
