#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "convert/line_reader.h"

namespace murik {
namespace {

std::vector<std::string> readLines(const std::string& text, int count) {
    std::istringstream input(text);
    LineReader reader(input);
    std::vector<std::string> lines(static_cast<std::size_t>(count));
    for (std::string& line : lines) reader.next(line);
    return lines;
}

struct LineCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // then every further line reads empty
};

class LineReaderCases : public testing::TestWithParam<LineCase> {};

TEST_P(LineReaderCases, SplitsAsExpected) {
    const LineCase& c = GetParam();
    std::vector<std::string> expected = c.lines;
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

TEST(LineReader, SkipAtTheLastLineEndsTheInput) {
    std::istringstream input("a\nlast");
    LineReader reader(input);
    reader.skip();
    reader.skip();
    std::string line;
    EXPECT_FALSE(reader.next(line));
}

}  // namespace
}  // namespace murik
