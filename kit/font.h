#pragma once
// The kit's standard fonts, by the description a backend needs to make them.

#include <string_view>

namespace murik::kit {

struct FontDescription {
    std::string_view face;
    int height = 0;    // character height in pixels, internal leading excluded
    int weight = 400;  // 400 normal, 700 bold

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// The small standard font: a variable-pitch sans-serif face, neither italic nor underlined.
inline constexpr FontDescription kNormalFontSmall{"Arial", 11, 400};

}  // namespace murik::kit
