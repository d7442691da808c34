// The line feeds of a field found together: the CPU's own way and the plain one must both give
// one bit for each line feed and none for any other byte, wherever the bytes stand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "convert/line_feed_bits.h"

namespace murik {
namespace {

std::uint32_t lineFeedsOneByOne(const char* from) {
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < kLineFeedBitsSpan; ++k)
        if (from[k] == '\n') bits |= std::uint32_t{1} << k;
    return bits;
}

// Bytes next to a line feed in value or in bits, among them those whose high bit is set.
constexpr std::array<char, 10> kNearFeeds = {'\n', '\n', '\x0B', '\x09', '\x8A', '\x4A', '\x00', '\xFF', '\r', '5'};

TEST(LineFeedBits, BothWaysMarkEveryLineFeedAndNoOtherByte) {
    std::mt19937 random(7);
    // one byte more than the span, so that a window may also start one byte in
    std::array<char, kLineFeedBitsSpan + 1> bytes{};
    for (int round = 0; round < 200000; ++round) {
        for (char& byte : bytes) byte = round % 2 == 0 ? kNearFeeds[random() % kNearFeeds.size()] : static_cast<char>(random());
        for (const char* from : {bytes.data(), bytes.data() + 1}) {
            const std::uint32_t expected = lineFeedsOneByOne(from);
            ASSERT_EQ(lineFeedBits(from), expected) << "round " << round;
            ASSERT_EQ(portableLineFeedBits(from), expected) << "round " << round;
        }
    }
}

TEST(LineFeedBits, EachByteAloneIsALineFeedOrNot) {
    for (int value = 0; value < 0x100; ++value) {
        for (std::size_t at = 0; at < kLineFeedBitsSpan; ++at) {
            std::array<char, kLineFeedBitsSpan> bytes{};
            bytes[at] = static_cast<char>(value);
            const std::uint32_t expected = value == '\n' ? std::uint32_t{1} << at : 0;
            EXPECT_EQ(lineFeedBits(bytes.data()), expected) << value << " at " << at;
            EXPECT_EQ(portableLineFeedBits(bytes.data()), expected) << value << " at " << at;
        }
    }
}

}  // namespace
}  // namespace murik
