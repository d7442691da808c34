// The buffered line reader splits every input as the stream reader it replaced did, however the
// input comes in pieces and wherever reading breaks off: lines at and past the limit, carriage
// returns at the end of a piece, a last line without a line feed, a view kept across a skip.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "convert/line_reader.h"
#include "tests/support/line_reader_comparison.h"
#include "tests/support/patch_builder.h"

namespace murik::test {
namespace {

using enum LineStep;

const std::string kLimit(kLongestLine, 'x');

// How a patch is read (a field at a time, or skip, view, skip), and every other mix.
const std::vector<std::vector<LineStep>> kStepMixes = {
    {field}, {skip, nextView, skip}, {next}, {skip}, {nextView}, {next, skip, skip}, {nextView, nextView, skip},
    {field, skip}, {field, next}, {skip, field, nextView},
};

std::vector<LineStep> repeated(const std::vector<LineStep>& mix, std::size_t count) {
    std::vector<LineStep> steps;
    while (steps.size() < count) steps.insert(steps.end(), mix.begin(), mix.end());
    return steps;
}

// Every mix, for as many steps as the text has lines and a few more past its end.
void expectAgreement(const ServedInput& input) {
    const std::size_t lines = static_cast<std::size_t>(std::count(input.text.begin(), input.text.end(), '\n')) + 4;
    for (const std::vector<LineStep>& mix : kStepMixes) {
        const std::string disagreement = firstDisagreement(input, repeated(mix, lines));
        EXPECT_EQ(disagreement, "") << "pieces of " << input.piece << " bytes, "
                                    << (input.breaksAfter ? "breaking off after " + std::to_string(*input.breaksAfter)
                                                          : std::string("to its end"))
                                    << ", text of " << input.text.size() << " bytes starting "
                                    << testing::PrintToString(input.text.substr(0, 12)) << ", steps from mix "
                                    << (&mix - kStepMixes.data());
    }
}

TEST(LineReaderPieces, ShortTextsAgreeInEveryPieceAndBreakingOffAfterEveryByte) {
    const std::string texts[] = {"a\nb\n", "a\r\nb\r\n", "a\nb", "a\nb\r", "a\r\r\n", "a\rb\n", "\n\nc\n",
                                 "",       "\r",       "\n",   "\r\n",   "x\r\n\r\n", std::string("a\0b\n", 4),
                                 "one\r\ntwo\r\nthree\r\nfour",  "ab\ncd\nef\ngh\n"};
    for (const std::string& text : texts) {
        for (const std::size_t piece : {1, 2, 3, 64}) {
            expectAgreement({text, piece, std::nullopt});
            for (std::size_t good = 0; good <= text.size(); ++good) expectAgreement({text, piece, good});
        }
    }
}

TEST(LineReaderPieces, LinesAroundTheLimitAgreeWhereverAPieceEnds) {
    const std::string texts[] = {
        kLimit + "\nb\n",        kLimit + "\r\nb\n", kLimit,         kLimit + "\r",
        kLimit + "y\nb\n",       kLimit + "y\r\nb\n", kLimit + "y",  kLimit + "yy\r\nb",
        kLimit + "y\r",          std::string(3 * kLongestLine + 5, 'z') + "\nb\n",
        "12" + std::string(2 * kLongestLine, ' ') + "\nnext\n",
        "a\n" + kLimit + "\r\n" + kLimit + "yz\n" + kLimit + "\n\n",
    };
    for (const std::string& text : texts) {
        for (const std::size_t piece : {std::size_t{3}, std::size_t{4096}, std::size_t{16384}, kLongestLine, kLongestLine + 1,
                                        kLongestLine + 3, text.size()}) {
            expectAgreement({text, piece, std::nullopt});
            for (const std::size_t good : {std::size_t{0}, std::size_t{2}, kLongestLine, kLongestLine + 1, kLongestLine + 2,
                                           kLongestLine + 3, text.size() - 1, text.size()})
                expectAgreement({text, piece, good});
        }
    }
}

TEST(LineReaderPieces, APatchAgreesInTheFileReadersPiecesAndBreakingOffInAnyLine) {
    const std::string patch = makePatch({{1, "false"}, {6, "12abc"}}, "\r\n") + "after the last field";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{16384}, patch.size()}) {
        expectAgreement({patch, piece, std::nullopt});
        for (const int line : {1, 7, 8, 24, 127, 1486}) {
            const std::size_t end = firstLines(patch, line).size();  // CR LF lines: up to and past the CR
            for (const std::size_t good : {end - 2, end - 1, end, end + 1}) expectAgreement({patch, piece, good});
        }
    }
}

}  // namespace
}  // namespace murik::test
