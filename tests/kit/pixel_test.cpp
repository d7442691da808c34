/*
 * Checks the pixel arithmetic on fixed values: blending over a destination, premultiplying a
 * colour and scaling by coverage. Pixels are 0xAARRGGBB with the colour channels already
 * multiplied by alpha, and results are rounded to the nearest value.
 */
#include "kit/pixel.h"

#include <gtest/gtest.h>

namespace murik::kit {
namespace {

struct OverCase {
    const char* name;
    Pixel source;
    Pixel destination;
    Pixel expected;
};

// Each channel becomes source + destination * (255 - source alpha) / 255. In the last case red is
// 64 + 222 * 191 / 255 = 64 + 166.3, which gives 230 or 0xE6.
const OverCase kOverCases[] = {
    {"transparent source keeps the destination", 0x00000000, 0xFF102030, 0xFF102030},
    {"opaque source replaces it", 0xFF6F1D1C, 0xFF102030, 0xFF6F1D1C},
    {"half-covered white over black is mid grey", 0x80808080, 0xFF000000, 0xFF808080},
    {"over a transparent destination the source stays", 0x40102030, 0x00000000, 0x40102030},
    {"a quarter of white over the light background", 0x40404040, 0xFFDEDBCF, 0xFFE6E4DB},
};

TEST(Pixel, BlendsPremultipliedSourceOverDestination) {
    for (const OverCase& c : kOverCases) {
        EXPECT_EQ(over(c.source, c.destination), c.expected) << c.name;
    }
}

struct PremultiplyCase {
    CColor colour;
    Pixel expected;
};

// Alpha 0 clears the colour as well. The 12.55 in the last case must become 13 (0x0D), where
// cutting off would give 12.
const PremultiplyCase kPremultiplyCases[] = {
    {{255, 255, 255, 255}, 0xFFFFFFFF},
    {{255, 255, 255, 0}, 0x00000000},
    {{0, 255, 0, 128}, 0x80008000},
    {{200, 100, 50, 64}, 0x4032190D},  // 200*64/255 = 50.2, 100*64/255 = 25.1, 50*64/255 = 12.55
};

TEST(Pixel, PremultipliesWithRounding) {
    for (const PremultiplyCase& c : kPremultiplyCases) {
        EXPECT_EQ(premultiplied(c.colour), c.expected) << int(c.colour.red) << "," << int(c.colour.green) << ","
                                                       << int(c.colour.blue) << "," << int(c.colour.alpha);
    }
}

TEST(Pixel, CoverageScalesEveryChannelIncludingAlpha) {
    EXPECT_EQ(scaled(0xFFFFFFFF, 255), 0xFFFFFFFFu);
    EXPECT_EQ(scaled(0xFFFFFFFF, 0), 0x00000000u);
    // 128 * 128 / 255 = 64.25, so green becomes 0x40, while alpha and red drop from 255 to 128.
    EXPECT_EQ(scaled(0xFFFF8000, 128), 0x80804000u);
}

}  // namespace
}  // namespace murik::kit
