/*
 * Checks that isTemporaryName accepts the names temporaryFileName makes and turns down those that
 * only resemble them.
 */
#include <gtest/gtest.h>

#include "platform/temporary_names.h"

namespace murik::platform {
namespace {

TEST(TemporaryNames, OnlyTheNamesTheWriterGivesAreTemporaries) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"~murik-1234-0.tmp", true},
        {"~murik-4294967295-18446744073709551615.tmp", true},
        {"~murik-12345678901-1.tmp", false},  // no process id has 11 digits
        {"~murik-12-.tmp", false},
        {"~murik--3.tmp", false},
        {"~murik-+12-3.tmp", false},
        {"~murik-12-3x.tmp", false},
        {"~murik-12.tmp", false},
        {"~murik-12-3.tmp.fxp", false},
        {"~MURIK-12-3.tmp", false},
        {"murik-12-3.tmp", false},
        {"Warm Pad.fxp", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isTemporaryName(c.name), c.temporary) << c.name;
    EXPECT_EQ(temporaryFileName(77, 5), "~murik-77-5.tmp");
    // The largest 32-bit and 64-bit numbers give the longest digits, 10 and 20, so a limit set too
    // short would show here.
    EXPECT_TRUE(isTemporaryName(temporaryFileName(4294967295u, 18446744073709551615u))) << "the names the writer gives";
}

}  // namespace
}  // namespace murik::platform
