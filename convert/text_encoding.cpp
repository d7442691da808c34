/*
 * Stores text in the parameter image as one float per character. The range is zeroed first, so a
 * shorter text leaves nothing of an older one behind.
 */
#include "convert/text_encoding.h"

#include <algorithm>
#include <cstddef>

#include "convert/single_precision.h"

namespace murik {
namespace {

constexpr float kHalf = 0.5f;
constexpr float kOneIn255_99 = fromBits(0x3B800148u);

}  // namespace

float encodedCharacter(unsigned char byte) {
    // Other bytes encode as 0, which still gives a small positive value and not the 0.0f of an
    // unused slot.
    const unsigned char d = byte >= 0x20 && byte <= 0x7F ? byte : 0;
    // The half puts the value mid-step: 'A' (65) becomes 65.5 / 255.99, so scaling back and
    // truncating gives 65 despite rounding.
    return (static_cast<float>(d) + kHalf) * kOneIn255_99;
}

void encodeText(ParameterImage& image, TextRange range, std::string_view text) {
    const auto first = image.begin() + range.first;
    std::fill(first, first + range.count, 0.0f);
    // The last slot stays 0.0f: a range of 16 takes at most 15 characters. The range must have at
    // least one slot.
    const std::size_t stored = std::min(text.size(), static_cast<std::size_t>(range.count - 1));
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(stored), first,
                   [](char c) { return encodedCharacter(static_cast<unsigned char>(c)); });
}

}  // namespace murik
