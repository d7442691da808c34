/*
 * Pins the Windows form of pathBytesHex: four digits per UTF-16 unit, low byte first, so 'i' gives
 * 6900.
 */
#include <gtest/gtest.h>

#include "platform/path_bytes.h"

namespace murik::platform {
namespace {

TEST(PathBytes, AreTheUtf16CodeUnitsLittleEndianInLowerCaseHex) {
    EXPECT_EQ(pathBytesHex(""), "");
    EXPECT_EQ(pathBytesHex("in\\Az.fxp"), "69006e005c0041007a002e00660078007000");
}

}  // namespace
}  // namespace murik::platform
