/*
 * Tests case folding of UTF-8 text through foldedCase and of single code points through
 * upperCaseOf. Hand-written pairs pin the expected characters, including those that must stay as
 * they are. The sweeps then encode code points with utf8Of and take upperCaseOf as the reference,
 * so they prove that the two functions agree, not that the table itself is right.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/case_folding.h"

namespace murik {
namespace {

struct FoldCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold nothing
    // but letters, digits and underscores.
    const char* name;
    std::string text;
    std::string folded;
};

class CaseFoldingCases : public testing::TestWithParam<FoldCase> {};

TEST_P(CaseFoldingCases, FoldEachCharacterToItsUpperCase) {
    EXPECT_EQ(foldedCase(GetParam().text), GetParam().folded);
}

// The sharp s literals are split because a hex escape swallows every hex digit after it: "\x9Fe"
// would be read as one escape too large for a char. Folding may change the length of a text, as ɐ
// grows from two bytes to three, so equal byte counts cannot be assumed.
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
    // Lies in the same range as U+0101 but is already a capital; a run applied without its step
    // would move it too.
    EXPECT_EQ(upperCaseOf(U'\u0100'), U'\u0100');
    EXPECT_EQ(upperCaseOf(U'\uFF41'), U'\uFF21');  // the table's last run: fullwidth letters
}

// Encodes without refusing surrogates: U+D800 gives ED A0 80, which is not valid UTF-8. The sweep
// below needs exactly that to test how such bytes are kept.
std::string utf8Of(char32_t c) {
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        // The shift binds tighter than the bitwise operators, so no parentheses are needed here:
        // U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // U+10428 gives F0 90 90 A8, the bytes of the Deseret case above.
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

// Every code point folds as the table says, alone and between ASCII letters: the fold's way
// for ASCII is its own, and must give what the search of the table gives. A surrogate has no
// valid UTF-8, so its bytes stay as they are; beyond U+FFFF nothing folds.
TEST(CaseFolding, EveryCodePointFoldsAsTheTableSays) {
    std::size_t differing = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        const std::string text = utf8Of(c);
        const std::string folded = surrogate || c > 0xFFFF ? text : utf8Of(upperCaseOf(c));
        // The counter stands after &&, so it moves on a mismatch alone. The first ten are
        // described and the rest merely counted, which keeps a broken table from flooding the log
        // with a million failures.
        if ((foldedCase(text) != folded || foldedCase("a" + text + "z") != "A" + folded + "Z") && ++differing <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " folds to "
                          << testing::PrintToString(foldedCase(text)) << ", not " << testing::PrintToString(folded);
    }
    EXPECT_EQ(differing, 0u);
}

TEST(CaseFolding, EveryByteAloneFoldsAsTheTableSaysOrStays) {
    // An int, since an eight-bit counter would wrap to 0 and never reach 0x100.
    for (int byte = 0; byte < 0x100; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        // From 0x80 up, a lone byte is no complete UTF-8 character, so it is expected back
        // unchanged.
        const std::string folded = byte < 0x80 ? utf8Of(upperCaseOf(static_cast<char32_t>(byte))) : text;
        EXPECT_EQ(foldedCase(text), folded) << byte;
    }
}

}  // namespace
}  // namespace murik
