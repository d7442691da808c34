#pragma once
// A colour as the drawing context takes it: straight (not premultiplied) 8-bit channels.

#include <cstdint>

namespace murik::kit {

struct CColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    friend bool operator==(const CColor&, const CColor&) = default;
};

inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kBlackCColor{0, 0, 0, 255};

}  // namespace murik::kit
