/*
 * Checks how LineReader splits a stream: what ends a line, what is stripped from it, how lines are
 * counted, and what happens at the end, on a failed stream and beyond kLongestLine. next() and
 * skip() advance through the same input, so several tests mix them and then look at linesRead() or
 * at the line that follows. The table cases go through readLines(), which asks for a fixed number
 * of lines, and the length cases through lineSizes(), which stops once next() returns false.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "convert/line_reader.h"

namespace murik {
namespace {

// Ignores what next() returns, so a caller can ask for more lines than the text has and see what
// the extra calls leave behind.
std::vector<std::string> readLines(const std::string& text, int count) {
    std::istringstream input(text);
    LineReader reader(input);
    std::vector<std::string> lines(static_cast<std::size_t>(count));
    for (std::string& line : lines) reader.next(line);
    return lines;
}

struct LineCase {
    // gtest appends this to the test name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // then every further line reads empty
};

class LineReaderCases : public testing::TestWithParam<LineCase> {};

TEST_P(LineReaderCases, SplitsAsExpected) {
    const LineCase& c = GetParam();
    std::vector<std::string> expected = c.lines;
    // Asks for two lines past the end: "a\nb" is compared with {"a", "b", "", ""}, so a surplus
    // line from the reader would show up.
    expected.resize(expected.size() + 2);
    EXPECT_EQ(readLines(c.text, static_cast<int>(expected.size())), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineReaderCases,
    testing::Values(LineCase{"LineFeeds", "a\nb\n", {"a", "b"}},
                    LineCase{"CarriageReturnBeforeLineFeedIsDropped", "a\r\nb\r\n", {"a", "b"}},
                    LineCase{"LastLineWithoutLineFeedStillCounts", "a\nb", {"a", "b"}},
                    LineCase{"CarriageReturnAtTheVeryEndStays", "a\nb\r", {"a", "b\r"}},
                    LineCase{"OnlyOneCarriageReturnIsDropped", "a\r\r\n", {"a\r"}},
                    LineCase{"LoneCarriageReturnDoesNotEndALine", "a\rb\n", {"a\rb"}},
                    LineCase{"EmptyLinesAreLines", "\n\nc\n", {"", "", "c"}},
                    LineCase{"EmptyInput", "", {}},
                    LineCase{"EndOfFileByteIsJustAByte", "a\x1A\nb\n", {"a\x1A", "b"}},
                    LineCase{"ZeroByteIsJustAByte", std::string("a\0b\n", 4), {std::string("a\0b", 3)}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(LineReader, CountsTheLinesThatWereThereReadOrSkipped) {
    for (const auto& [text, lines] : std::vector<std::pair<std::string, int>>{
             {"", 0}, {"\n", 1}, {"a\nb\n", 2}, {"a\nb", 2}, {"a\n\nb\r\n", 3}}) {
        std::istringstream input(text);
        LineReader reader(input);
        std::string line;
        reader.skip();
        reader.next(line);
        // With the skip() and next() above this makes six calls, while the longest text has three
        // lines, so calls that find no line must leave the count alone.
        for (int i = 0; i < 4; ++i) reader.skip();
        EXPECT_EQ(reader.linesRead(), lines) << testing::PrintToString(text);
    }
}

TEST(LineReader, NextTellsWhetherALineWasThere) {
    std::istringstream input("a");
    LineReader reader(input);
    std::string line;
    EXPECT_TRUE(reader.next(line));
    EXPECT_FALSE(reader.next(line));
    EXPECT_EQ(line, "");
}

TEST(LineReader, AFailedStreamReadsOnlyEmptyLines) {
    std::istringstream input("a\nb\n");
    input.setstate(std::ios::failbit);
    LineReader reader(input);
    // Starts non-empty, so the check below shows that next() clears it even when it reads nothing.
    std::string line = "left over";
    EXPECT_FALSE(reader.next(line));
    EXPECT_EQ(line, "");
}

TEST(LineReader, NeverRecoversOnceItMetTheEnd) {
    std::stringstream input("a\n");
    LineReader reader(input);
    std::string line;
    reader.next(line);
    reader.next(line);
    // Lifts any end or error state, which would make the stream refuse the insertion. The reader
    // then has to remember the end by itself, as the stream has data again.
    input.clear();
    input << "late\n";
    EXPECT_FALSE(reader.next(line));
    EXPECT_EQ(line, "");
}

TEST(LineReader, SkipDropsOneLineOfAnyLength) {
    std::istringstream input(std::string(100000, 'x') + "\nkept\n");
    LineReader reader(input);
    reader.skip();
    std::string line;
    reader.next(line);
    EXPECT_EQ(line, "kept");
}

// Each line of `text` as next() gives it, and whether it was cut.
std::vector<std::pair<std::size_t, bool>> lineSizes(const std::string& text) {
    std::istringstream input(text);
    LineReader reader(input);
    std::vector<std::pair<std::size_t, bool>> sizes;
    for (std::string line; reader.next(line);) sizes.emplace_back(line.size(), reader.lastLineCut());
    return sizes;
}

// The line ending does not count towards the limit, so kLongestLine bytes followed by CR LF are
// not cut. The rest of a cut line is dropped up to its line feed: 5 * kLongestLine + 7 bytes give
// one cut line, not six pieces.
TEST(LineReader, HoldsNoLineBeyondItsLimitAndGoesOnAfterIt) {
    const std::string limit(kLongestLine, 'x');
    const struct {
        const char* what;
        std::string text;
        std::vector<std::pair<std::size_t, bool>> lines;
    } cases[] = {
        {"at the limit", limit + "\nb\n", {{kLongestLine, false}, {1, false}}},
        {"at the limit with CR LF", limit + "\r\nb\n", {{kLongestLine, false}, {1, false}}},
        {"at the limit, last", limit, {{kLongestLine, false}}},
        {"one byte over", limit + "y\nb\n", {{kLongestLine, true}, {1, false}}},
        {"one byte over with CR LF", limit + "y\r\nb\n", {{kLongestLine, true}, {1, false}}},
        {"one byte over, last", limit + "y", {{kLongestLine, true}}},
        {"far over", std::string(5 * kLongestLine + 7, 'z') + "\nb", {{kLongestLine, true}, {1, false}}},
        {"far over, last", std::string(3 * kLongestLine, 'z'), {{kLongestLine, true}}},
    };
    for (const auto& c : cases) EXPECT_EQ(lineSizes(c.text), c.lines) << c.what;
}

TEST(LineReader, ALongLineKeepsItsBeginningAndCountsAsOneLine) {
    std::istringstream input("12" + std::string(2 * kLongestLine, ' ') + "\nnext\n");
    LineReader reader(input);
    std::string line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.substr(0, 3), "12 ");
    ASSERT_TRUE(reader.next(line));
    // The flag describes the latest line, so the short one must reset it after the cut one.
    EXPECT_FALSE(reader.lastLineCut());
    EXPECT_EQ(line, "next");
    EXPECT_EQ(reader.linesRead(), 2);
}

TEST(LineReader, SkipAtTheLastLineEndsTheInput) {
    std::istringstream input("a\nlast");
    LineReader reader(input);
    reader.skip();
    // Consumes "last" although no line feed ends it, which leaves nothing for next().
    reader.skip();
    std::string line;
    EXPECT_FALSE(reader.next(line));
}

}  // namespace
}  // namespace murik
