/*
 * Blends small images onto a surface over plain memory and compares every pixel with what the case
 * expects. One test covers which pixels change and where in the source they come from, the other
 * covers the mixing by alpha.
 */
#include "kit/surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace murik::kit {
namespace {

constexpr Pixel kGround = 0xFF000000;

// A 4 x 4 opaque source whose pixel at (x, y) is 0xFF0000xy, so a result names its source.
Image numberedSource() {
    Image image{4, 4, {}};
    // Rows are the outer loop, as pixels are stored row by row. The pixel at (2, 1) becomes
    // 0xFF000021.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) image.pixels.push_back(0xFF000000u | static_cast<Pixel>(x * 16 + y));
    }
    return image;
}

struct BlendCase {
    const char* name;
    CRect destination;
    CPoint origin;
    CRect clip;
    // Changed pixels in the 6 x 6 surface, and the source pixel each must show.
    CRect expectedArea;
    // Has no meaning when the expected area is empty.
    CPoint sourceAtAreaTopLeft;
};

// Origin is the source pixel that belongs at the destination's top left. With origin (2, 1) a 4 x
// 4 source has 2 columns and 3 rows left, so a 6 x 6 destination changes only in 0, 0, 2, 3. A
// destination starting at x = -2 loses two columns, so column 2 of the source lands on x = 0.
const BlendCase kBlendCases[] = {
    {"whole source at 1,1", {1, 1, 5, 5}, {0, 0}, {0, 0, 6, 6}, {1, 1, 5, 5}, {0, 0}},
    {"cut by the surface edge", {4, 4, 8, 8}, {0, 0}, {0, 0, 6, 6}, {4, 4, 6, 6}, {0, 0}},
    {"cut by the clip", {0, 0, 4, 4}, {0, 0}, {1, 2, 3, 6}, {1, 2, 3, 4}, {1, 2}},
    {"lower half by offset", {0, 0, 4, 2}, {0, 2}, {0, 0, 6, 6}, {0, 0, 4, 2}, {0, 2}},
    {"cut by the source's end", {0, 0, 6, 6}, {2, 1}, {0, 0, 6, 6}, {0, 0, 2, 3}, {2, 1}},
    {"left of the surface", {-2, 0, 2, 4}, {0, 0}, {0, 0, 6, 6}, {0, 0, 2, 4}, {2, 0}},
    {"empty clip", {0, 0, 4, 4}, {0, 0}, {3, 3, 3, 3}, {0, 0, 0, 0}, {0, 0}},
};

TEST(Surface, BlendsOnlyWhereDestinationClipSurfaceAndSourceMeet) {
    const Image source = numberedSource();
    for (const BlendCase& c : kBlendCases) {
        // A fresh surface for each case, so pixels from the case before cannot pass for this
        // one's.
        std::vector<Pixel> pixels(36, kGround);
        Surface surface(pixels.data(), 6, 6);
        surface.blend(source, c.destination, c.origin, c.clip);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                const bool inside = c.expectedArea.contains({x, y});
                // Walks the source in step with the area: the same distance from the area's top
                // left as from the source pixel named for it.
                const Pixel expected = inside ? source.at(c.sourceAtAreaTopLeft.x + x - c.expectedArea.left,
                                                          c.sourceAtAreaTopLeft.y + y - c.expectedArea.top)
                                              : kGround;
                ASSERT_EQ(surface.at(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(Surface, BlendsPerPixelAlpha) {
    std::vector<Pixel> pixels(2, 0xFFDEDBCF);
    Surface surface(pixels.data(), 2, 1);
    const Image source{2, 1, {0x00000000, 0x80808080}};
    surface.blend(source, {0, 0, 2, 1}, {0, 0}, surface.bounds());
    EXPECT_EQ(surface.at(0, 0), 0xFFDEDBCFu);
    // Alpha 128 leaves 127 / 255 of the ground: red is 128 + 222 * 127 / 255 = 128 + 110.6, which
    // gives 239 or 0xEF.
    EXPECT_EQ(surface.at(1, 0), 0xFFEFEDE7u);
}

}  // namespace
}  // namespace murik::kit
