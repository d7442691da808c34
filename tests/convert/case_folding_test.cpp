/*
 * Checks upper-casing at two levels: foldedCase on whole UTF-8 texts, bytes that are not valid
 * UTF-8 included, and upperCaseOf on single code points. Characters without a single capital of
 * their own in the table must come through unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/case_folding.h"

namespace murik {
namespace {

struct FoldCase {
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters
    // and digits.
    const char* name;
    std::string text;
    std::string folded;
};

class CaseFoldingCases : public testing::TestWithParam<FoldCase> {};

TEST_P(CaseFoldingCases, FoldEachCharacterToItsUpperCase) {
    EXPECT_EQ(foldedCase(GetParam().text), GetParam().folded);
}

// A folded text may be longer than its source: C9 90 becomes E2 B1 AF, two bytes to three, so
// folding cannot rely on equal lengths. Bad bytes are kept while their neighbours still fold. The
// sharp s literals are split because a hex escape would swallow the "e" that follows.
INSTANTIATE_TEST_SUITE_P(
    Texts, CaseFoldingCases,
    testing::Values(FoldCase{"Empty", "", ""},
                    FoldCase{"Ascii", "Warm pad 2.fxp", "WARM PAD 2.FXP"},
                    FoldCase{"AccentedLatin", "\xC3\x89t\xC3\xA9", "\xC3\x89T\xC3\x89"},       // Été
                    FoldCase{"YWithDiaeresisLeavesLatin1", "\xC3\xBF", "\xC5\xB8"},            // ÿ Ÿ
                    FoldCase{"Cyrillic", "\xD0\xB1\xD0\xB0\xD1\x81", "\xD0\x91\xD0\x90\xD0\xA1"},  // бас
                    FoldCase{"GreekWithYpogegrammeni", "\xE1\xBE\x80", "\xE1\xBE\x88"},        // ᾀ ᾈ
                    FoldCase{"TwoBytesBecomeThree", "\xC9\x90", "\xE2\xB1\xAF"},               // ɐ Ɐ
                    FoldCase{"SharpSHasNoSingleCapital", "stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},
                    FoldCase{"DotlessIStays", "\xC4\xB1", "\xC4\xB1"},
                    FoldCase{"LongSStays", "\xC5\xBF", "\xC5\xBF"},
                    FoldCase{"MicroSignStays", "\xC2\xB5", "\xC2\xB5"},
                    FoldCase{"FinalSigmaStays", "\xCF\x82", "\xCF\x82"},
                    FoldCase{"TitleCaseDigraphStays", "\xC7\x85", "\xC7\x85"},
                    FoldCase{"BeyondTheBasicPlaneStays", "\xF0\x90\x90\xA8", "\xF0\x90\x90\xA8"},  // Deseret
                    FoldCase{"ByteOutsideUtf8StaysAsItIs", "caf\xE9", "CAF\xE9"},
                    FoldCase{"LeadCutByTheEnd", "a\xC3", "A\xC3"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(CaseFolding, CapitalsAndCharactersWithoutCaseAreTheirOwn) {
    for (const char32_t c : {U'A', U'0', U' ', U'(', U'\u00C9', U'\u0416', U'\u4E2D', U'\uFFFF'})
        EXPECT_EQ(upperCaseOf(c), c) << static_cast<unsigned>(c);
    EXPECT_EQ(upperCaseOf(U'a'), U'A');
    EXPECT_EQ(upperCaseOf(U'\u0101'), U'\u0100');  // every other code point of a run
    // The capital of such a pair must not move: taking one off here as well would give U+00FF.
    EXPECT_EQ(upperCaseOf(U'\u0100'), U'\u0100');
    EXPECT_EQ(upperCaseOf(U'\uFF41'), U'\uFF21');  // the table's last run: fullwidth letters
}

}  // namespace
}  // namespace murik
