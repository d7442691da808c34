/*
 * Decodes PNG data made on the spot, then loads the module's own bitmaps by number and checks
 * their sizes and pixels. Decoding turns straight alpha into premultiplied pixels, and whatever
 * cannot be decoded comes back as an empty image and not as an error.
 */
#include "kit/png_decode.h"

#include <gtest/gtest.h>

#include "kit/cbitmap.h"
#include "tests/support/png_file.h"

namespace murik::kit {
namespace {

using testing::encodePng;
using testing::StraightPixel;

TEST(PngDecode, YieldsPremultipliedPixelsRowByRow) {
    // Three pixels to a row, so the fourth starts the second row. Green 255 at alpha 128 becomes
    // 0x80008000, and the colour under alpha 0 is lost.
    const std::vector<StraightPixel> pixels = {{255, 0, 0, 255},    {0, 255, 0, 128},   {10, 20, 30, 0},
                                               {255, 255, 255, 64}, {111, 29, 28, 255}, {0, 0, 0, 0}};
    const Image image = decodePng(encodePng(3, 2, pixels));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, (std::vector<Pixel>{0xFFFF0000, 0x80008000, 0x00000000, 0x40404040, 0xFF6F1D1C, 0}));
}

TEST(PngDecode, RefusesWhatIsNotAWholePng) {
    const std::vector<std::uint8_t> png = encodePng(2, 2, std::vector<StraightPixel>(4, {1, 2, 3, 255}));
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // Begins as a real PNG and breaks off halfway, so the decoder must not hand back a partly
    // filled image.
    const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    for (const auto& bytes : {std::vector<std::uint8_t>{}, garbage, truncated}) {
        const Image image = decodePng(bytes);
        EXPECT_TRUE(image.isEmpty()) << bytes.size() << " bytes";
        EXPECT_TRUE(image.pixels.empty());
    }
}

struct ResourceCase {
    int id;
    int width;
    int height;
};

// The two 20 x 40 images hold two 20 x 20 pictures, one above the other. The last two numbers have
// no resource and must give a size of 0 x 0.
const ResourceCase kResources[] = {{10000, 600, 400}, {10001, 20, 40}, {10002, 20, 40}, {10003, 0, 0}, {0, 0, 0}};

TEST(CBitmap, LoadsTheModulesPngResourcesAndIsEmptyWithoutOne) {
    for (const ResourceCase& c : kResources) {
        const CBitmap bitmap(c.id);
        EXPECT_EQ(bitmap.getWidth(), c.width) << c.id;
        EXPECT_EQ(bitmap.getHeight(), c.height) << c.id;
    }
}

TEST(CBitmap, ButtonImageIsReleasedAbovePressedBelow) {
    const CBitmap bitmap(10001);
    const Image& image = bitmap.image();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(image.at(x, y), y < 20 ? 0xFF6F1D1Cu : 0xFFBA9392u) << x << "," << y;
        }
    }
}

TEST(CBitmap, HelpImageIsAWhiteGlyphOnTransparentTwice) {
    const CBitmap bitmap(10002);
    const Image& image = bitmap.image();
    int inked = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const Pixel p = image.at(x, y);
            // The lower picture repeats the upper one, so the glyph looks the same whichever half
            // is shown.
            ASSERT_EQ(p, image.at(x, y + 20)) << x << "," << y;
            // White premultiplied: every colour channel equals alpha.
            ASSERT_TRUE(redOf(p) == alphaOf(p) && greenOf(p) == alphaOf(p) && blueOf(p) == alphaOf(p));
            // Counts nearly opaque pixels only. Without this count a fully transparent image would
            // pass all the other checks.
            if (alphaOf(p) > 200) ++inked;
        }
    }
    EXPECT_EQ(alphaOf(image.at(0, 0)), 0);
    EXPECT_GT(inked, 10);
}

}  // namespace
}  // namespace murik::kit
