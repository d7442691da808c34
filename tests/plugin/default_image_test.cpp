// The default patch as the plug-in holds it after construction.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "convert/default_image.h"
#include "recorded_plugin.h"
#include "convert/sha256.h"

namespace murik::test {
namespace {

// The image's floats as big-endian bytes, as a preset stores them.
std::string bytesOf(const ParameterImage& image) {
    std::string bytes;
    for (const float value : image) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<char>(bits >> shift & 0xFF));
    }
    return bytes;
}

// Every conversion starts from this image; the golden preset shows it wherever a patch sets
// nothing, and this digest pins the rest.
TEST(DefaultImage, IsTheSharedPatchPinnedWhole) {
    RecordedPlugin hosted;
    EXPECT_EQ(hosted.plugin().defaultImage(), makeDefaultImage());
    EXPECT_EQ(sha256(bytesOf(makeDefaultImage())), "d2fc1aa109beee15151e3f3a0670ffbb794f0ea9e76664f85a9d4c8363c9c8dc");
}

TEST(DefaultImage, IsNotWhatTheHostSees) {
    RecordedPlugin hosted;
    EXPECT_EQ(hosted.effect->getParameter(hosted.effect, 7), 0.0f);
    EXPECT_EQ(hosted.plugin().defaultImage()[7], 1.0f);
}

}  // namespace
}  // namespace murik::test
