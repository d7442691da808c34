/*
 * Pins the POSIX form of pathBytesHex: two lower-case digits per byte, with bytes that form no
 * UTF-8 kept.
 */
#include <gtest/gtest.h>

#include "platform/path_bytes.h"

namespace murik::platform {
namespace {

TEST(PathBytes, AreTheFileSystemsBytesInLowerCaseHex) {
    EXPECT_EQ(pathBytesHex(""), "");
    EXPECT_EQ(pathBytesHex("in/Caf\xE9.repatch"), "696e2f436166e92e72657061746368");
    EXPECT_EQ(pathBytesHex("\xD0\x91\xFF"), "d091ff");
}

}  // namespace
}  // namespace murik::platform
