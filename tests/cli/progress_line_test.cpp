/*
 * Checks the exact characters a progress line writes, carriage returns included, by giving it a
 * temporary stream and reading that back from its start. A table of batch sizes drives one
 * parameterized test through show, clear and show again. A separate test looks at the digit
 * grouping of a single count.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/progress_line.h"

namespace murik::cli {
namespace {

struct ProgressCase {
    const char* what;
    std::size_t total;
    bool onConsole;
    std::string written;
};

// GoogleTest finds this by its argument's namespace and prints the row's words when a case fails.
void PrintTo(const ProgressCase& row, std::ostream* out) { *out << row.what; }

class Progress : public ::testing::TestWithParam<ProgressCase> {};

// A line shown, then cleared for a file's line, then shown again.
TEST_P(Progress, IsWrittenForLongBatchesOnAConsoleOnly) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ProgressLine progress(GetParam().total, GetParam().onConsole, out);
    progress.show(1);
    progress.clear();
    progress.show(2);
    std::rewind(out);
    std::string written;
    // `c` stays an int until it is compared, so that a byte of 0xFF is not taken for EOF.
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) written += static_cast<char>(c);
    std::fclose(out);
    EXPECT_EQ(written, GetParam().written);
}

// Forty blanks cover the longest line used here: "1 of 20,000 patches" has 19 characters.
const std::string kCleared = "\r" + std::string(40, ' ') + "\r";

// 19 and 20 stand on either side of the smallest batch that shows a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Progress,
    ::testing::Values(ProgressCase{"19 patches on a console", 19, true, ""},
                      ProgressCase{"20 patches on a console", 20, true,
                                   "\r1 of 20 patches" + kCleared + "\r2 of 20 patches"},
                      ProgressCase{"20,000 patches on a console", 20000, true,
                                   "\r1 of 20,000 patches" + kCleared + "\r2 of 20,000 patches"},
                      ProgressCase{"20,000 patches into a file or NUL", 20000, false, ""}),
    [](const auto& tested) { return std::to_string(tested.index); });

// The count groups its digits as the totals line does ("5,112 patches: ...").
TEST(Progress, GroupsDigitsAsTheTotalsDo) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ProgressLine(20000, true, out).show(5112);
    std::rewind(out);
    std::string written;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) written += static_cast<char>(c);
    std::fclose(out);
    EXPECT_EQ(written, "\r5,112 of 20,000 patches");
}

}  // namespace
}  // namespace murik::cli
