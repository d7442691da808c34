#pragma once
// One surface pixel: premultiplied alpha packed as 0xAARRGGBB, which lies in memory as B, G, R, A,
// the layout of a 32-bit Windows DIB, so the same buffer can be blitted to a window.

#include <cstdint>

#include "kit/ccolor.h"

namespace murik::kit {

using Pixel = std::uint32_t;

constexpr std::uint8_t alphaOf(Pixel p) { return static_cast<std::uint8_t>(p >> 24); }
constexpr std::uint8_t redOf(Pixel p) { return static_cast<std::uint8_t>(p >> 16); }
constexpr std::uint8_t greenOf(Pixel p) { return static_cast<std::uint8_t>(p >> 8); }
constexpr std::uint8_t blueOf(Pixel p) { return static_cast<std::uint8_t>(p); }

constexpr Pixel packPixel(unsigned alpha, unsigned red, unsigned green, unsigned blue) {
    return (Pixel{alpha} << 24) | (Pixel{red} << 16) | (Pixel{green} << 8) | Pixel{blue};
}

// channel * factor / 255, rounded to nearest.
constexpr unsigned scaleChannel(unsigned channel, unsigned factor) { return (channel * factor + 127) / 255; }

constexpr Pixel premultiplied(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
    return packPixel(alpha, scaleChannel(red, alpha), scaleChannel(green, alpha), scaleChannel(blue, alpha));
}

constexpr Pixel premultiplied(const CColor& c) { return premultiplied(c.red, c.green, c.blue, c.alpha); }

// Every channel, alpha included, times coverage / 255: a colour partly covering a pixel.
constexpr Pixel scaled(Pixel p, std::uint8_t coverage) {
    return packPixel(scaleChannel(alphaOf(p), coverage), scaleChannel(redOf(p), coverage),
                     scaleChannel(greenOf(p), coverage), scaleChannel(blueOf(p), coverage));
}

// source over destination, both premultiplied.
constexpr Pixel over(Pixel source, Pixel destination) {
    const unsigned keep = 255u - alphaOf(source);
    return packPixel(alphaOf(source) + scaleChannel(alphaOf(destination), keep),
                     redOf(source) + scaleChannel(redOf(destination), keep),
                     greenOf(source) + scaleChannel(greenOf(destination), keep),
                     blueOf(source) + scaleChannel(blueOf(destination), keep));
}

}  // namespace murik::kit
