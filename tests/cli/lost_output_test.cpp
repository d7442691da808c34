/*
 * Checks that statusAfterOutput hands the exit status through when both streams took their text,
 * and gives kOutputLost when either of them failed. String streams play the output that arrives,
 * Refusing the one that does not.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "cli/lost_output.h"

namespace murik::cli {
namespace {

// Takes nothing, as a full disk or a closed pipe.
class Refusing final : public std::streambuf {
protected:
    // No buffer is ever set, so the first character written already comes here, and eof makes the
    // ostream set its badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
    int sync() override { return -1; }
};

TEST(LostOutput, AnOutputThatArrivedKeepsTheStatus) {
    std::ostringstream out;
    std::ostringstream err;
    out << "1 converted, 0 failed\n";
    EXPECT_EQ(statusAfterOutput(1, out, err), 1);
    EXPECT_EQ(err.str(), "");
}

TEST(LostOutput, ALostStandardOutputEndsWithThreeAndSaysSoOnStandardError) {
    Refusing full;
    std::ostream out(&full);
    std::ostringstream err;
    out << "{\"files\": []}\n";
    EXPECT_EQ(statusAfterOutput(0, out, err), kOutputLost);
    EXPECT_EQ(err.str(), "murik-convert: its output could not be written in full, so its report is lost\n");
}

TEST(LostOutput, ALostStandardErrorEndsWithThreeToo) {
    Refusing full;
    std::ostringstream out;
    std::ostream err(&full);
    err << "warning: ...\n";
    EXPECT_EQ(statusAfterOutput(0, out, err), kOutputLost);
    // Pins the number itself, which callers of the program see as its exit status.
    EXPECT_EQ(kOutputLost, 3);
}

}  // namespace
}  // namespace murik::cli
