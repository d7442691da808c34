// The default patch as the plug-in holds it after construction.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>

#include "convert/default_image.h"
#include "hosted_plugin.h"

namespace murik::test {
namespace {

std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(DefaultImage, HoldsEachValueAsOftenAsTheTableSays) {
    // bits of the value, how many parameters hold it
    const std::map<std::uint32_t, int> expected = {
        {0x3F800000, 61}, {0x3F70A3D7, 1}, {0x3F5AE148, 1}, {0x3F59999A, 1}, {0x3F4A3D71, 1}, {0x3F400000, 7},
        {0x3F333333, 2},  {0x3F30A3D7, 2}, {0x3F2E147B, 1}, {0x3F2AAA9F, 1}, {0x3F28F5C3, 1}, {0x3F272B02, 1},
        {0x3F19999A, 5},  {0x3F11EB85, 1}, {0x3F0C49BA, 2}, {0x3F07AE14, 1}, {0x3F000000, 85}, {0x3EE66666, 3},
        {0x3EE147AE, 1},  {0x3ED70A3D, 1}, {0x3ECCCCCD, 1}, {0x3EB851EC, 2}, {0x3EAE147B, 1}, {0x3E9EB852, 1},
        {0x3E75C28F, 1},  {0x3E4CCCCD, 4}, {0x3E19999A, 3}, {0x3DB851EC, 1}, {0x3D75C28F, 1}, {0x3D4CCCCD, 7},
    };
    HostedPlugin hosted;
    std::map<std::uint32_t, int> found;
    for (const float value : hosted.plugin().defaultImage())
        if (value != 0.0f) ++found[bits(value)];
    EXPECT_EQ(found, expected);
}

TEST(DefaultImage, IsThePatchOfTheSharedTable) {
    HostedPlugin hosted;
    EXPECT_EQ(hosted.plugin().defaultImage(), makeDefaultImage());
}

struct Spot {
    int index;
    std::uint32_t bits;
};

class DefaultImageSpots : public testing::TestWithParam<Spot> {};

TEST_P(DefaultImageSpots, HoldTheExactBits) {
    HostedPlugin hosted;
    EXPECT_EQ(bits(hosted.plugin().defaultImage()[static_cast<std::size_t>(GetParam().index)]), GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(DefaultImage, DefaultImageSpots,
                         testing::Values(Spot{0, 0}, Spot{76, 0x3F2AAA9F}, Spot{1, 0x3F400000}, Spot{387, 0x3F800000},
                                         Spot{418, 0x3F800000}, Spot{419, 0}, Spot{456, 0x3F000000}, Spot{457, 0},
                                         Spot{359, 0x3F70A3D7}, Spot{1023, 0}));

// Parameters 12 to 67 are four blocks of 14 with one pattern.
TEST(DefaultImage, TheFourBlocksShareOnePattern) {
    const float pattern[14] = {1.0f, 1.0f, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.2f, 0.5f, 0.0f, 0.0f, 0.0f};
    HostedPlugin hosted;
    const ParameterImage& image = hosted.plugin().defaultImage();
    for (const int start : {12, 26, 40, 54})
        for (int offset = 0; offset < 14; ++offset)
            EXPECT_EQ(image[static_cast<std::size_t>(start + offset)], pattern[offset]) << start << "+" << offset;
}

TEST(DefaultImage, IsNotWhatTheHostSees) {
    HostedPlugin hosted;
    EXPECT_EQ(hosted.effect->getParameter(hosted.effect, 7), 0.0f);
    EXPECT_EQ(hosted.plugin().defaultImage()[7], 1.0f);
}

}  // namespace
}  // namespace murik::test
