/*
 * Checks that UTF-8 text is counted and cut by code points, so that a cut falls between valid
 * characters. Bytes that form no valid sequence count as one character each, which gives malformed
 * and Latin-1 text a definite length too.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/name_characters.h"

namespace murik {
namespace {

struct CountCase {
    const char* name;
    std::string text;
    std::size_t characters;
    std::string firstTwo;
};

class NameCharacterCases : public testing::TestWithParam<CountCase> {};

TEST_P(NameCharacterCases, CountCodePointsAndCutBetweenThem) {
    const CountCase& c = GetParam();
    EXPECT_EQ(characterCount(c.text), c.characters);
    EXPECT_EQ(std::string(firstCharacters(c.text, 2)), c.firstTwo);
}

// In the invalid cases a cut may fall inside what looks like a sequence: ED A0 80 would encode a
// surrogate, so it counts as three and its first two are ED A0. "\xD0" "A" is written as two
// literals because the hex escape would otherwise swallow the A.
INSTANTIATE_TEST_SUITE_P(
    Texts, NameCharacterCases,
    testing::Values(CountCase{"Empty", "", 0, ""},
                    CountCase{"Ascii", "Pad", 3, "Pa"},
                    CountCase{"TwoByteAccent", "\xC3\xA9t\xC3\xA9", 3, "\xC3\xA9t"},
                    CountCase{"Cyrillic", "\xD0\x91\xD0\xB0\xD1\x81", 3, "\xD0\x91\xD0\xB0"},
                    CountCase{"FourByteEmoji", "\xF0\x9F\x8E\xB9x", 2, "\xF0\x9F\x8E\xB9x"},
                    CountCase{"Latin1ByteIsOneCharacter", "Caf\xE9", 4, "Ca"},
                    CountCase{"LoneContinuationBytes", "\x80\xBF", 2, "\x80\xBF"},
                    CountCase{"LeadCutByTheEnd", "a\xE2\x82", 3, "a\xE2"},
                    CountCase{"OverlongSlash", "\xC0\xAF", 2, "\xC0\xAF"},
                    CountCase{"EncodedSurrogate", "\xED\xA0\x80", 3, "\xED\xA0"},
                    CountCase{"BeyondU10FFFF", "\xF4\x90\x80\x80", 4, "\xF4\x90"},
                    CountCase{"LeadFollowedByAscii", "\xD0" "A", 2, "\xD0" "A"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(NameCharacters, CutLongerThanTheTextTakesItAll) {
    EXPECT_EQ(firstCharacters("\xD0\x91", 24), "\xD0\x91");
    // Given 2, the size of the text in bytes, it finds no character and returns 0.
    EXPECT_EQ(characterBytes("\xD0\x91", 2), 0u);
}

}  // namespace
}  // namespace murik
