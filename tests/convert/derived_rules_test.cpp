/*
 * Calls groupParameter directly with entry 0 for each of the kGroupCount selectors, so a wrong
 * group start shows under its own selector.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "convert/derived_rules.h"
#include "float_bits.h"

namespace murik {
namespace {

// (group start + 0.1) x 1/346 for the starts 0, 15, 31, 47, 54, 70, 86, 102, 118, 134, 150, 166,
// 182, 198, 214, 230, 246, 251, 257, 270, 286, 302, 318 and 334.
TEST(GroupParameter, EachSelectorStartsAtItsOwnGroup) {
    // Worked for selector 1: its group starts at 15, and (15 + 0.1) / 346 is about 0.0436416,
    // stored as 0x3D32C18E.
    const std::uint32_t expected[kGroupCount] = {
        0x39978740, 0x3D32C18E, 0x3DB8154F, 0x3E0B64EB, 0x3E201C69, 0x3E4F76AD, 0x3E7ED0F1, 0x3E97159A,
        0x3EAEC2BC, 0x3EC66FDF, 0x3EDE1D01, 0x3EF5CA23, 0x3F06BBA3, 0x3F129234, 0x3F1E68C5, 0x3F2A3F56,
        0x3F3615E7, 0x3F39C8F4, 0x3F3E396A, 0x3F47D7C0, 0x3F53AE51, 0x3F5F84E2, 0x3F6B5B73, 0x3F773204};
    for (int selector = 0; selector < kGroupCount; ++selector)
        EXPECT_EQ(test::bitsOf(groupParameter(selector, 0)), expected[selector]) << "selector " << selector;
}

}  // namespace
}  // namespace murik
