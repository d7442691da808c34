/*
 * Checks the conversions between UTF-8 and UTF-16 for file names. The strict utf16Of must return
 * exactly what utf8Of encodes, lone surrogates included, and nothing for invalid bytes. The shown
 * forms accept such bytes and still yield text.
 */
#include <gtest/gtest.h>

#include "platform/wtf8.h"

namespace murik::platform {
namespace {

// Texts that name a file both ways: UTF-8 (WTF-8 for a lone surrogate) and UTF-16.
struct RoundTrip {
    // Becomes the test's name suffix, so it must be unique in its table and hold no blanks or
    // punctuation.
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class BothWays : public testing::TestWithParam<RoundTrip> {};

TEST_P(BothWays, ConvertsAndComesBackUnchanged) {
    EXPECT_EQ(utf16Of(GetParam().utf8), std::optional<std::u16string>(GetParam().utf16));
    EXPECT_EQ(utf8Of(GetParam().utf16), GetParam().utf8);
}

// For the surrogate pair, U+1F3B9 less 0x10000 is 0xF3B9: its upper bits 0x3C give D83C, its low
// ten bits 0x3B9 give DFB9. In the wrong order the halves do not combine, so each takes three
// bytes of its own.
INSTANTIATE_TEST_SUITE_P(
    Names, BothWays,
    testing::Values(RoundTrip{"Ascii", "Bass.repatch", u"Bass.repatch"},
                    RoundTrip{"Empty", "", u""},
                    RoundTrip{"Cyrillic", "Бас Тёплый", u"\u0411\u0430\u0441 \u0422\u0451\u043f\u043b\u044b\u0439"},
                    RoundTrip{"EmojiAsASurrogatePair", "\xF0\x9F\x8E\xB9", u"\xD83C\xDFB9"},
                    RoundTrip{"LoneHighSurrogate", "a\xED\xA0\x80z", std::u16string{u'a', char16_t(0xD800), u'z'}},
                    RoundTrip{"LoneLowSurrogateAtTheEnd", "a\xED\xBF\xBF", std::u16string{u'a', char16_t(0xDFFF)}},
                    RoundTrip{"PairTheWrongWayRound", "\xED\xB0\x80\xED\xA0\x80",
                              std::u16string{char16_t(0xDC00), char16_t(0xD800)}},
                    RoundTrip{"LargestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
                    RoundTrip{"ZeroCharacter", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct Invalid {
    const char* name;
    std::string utf8;
    std::u16string shown;  // with U+FFFD for each byte of no valid sequence
};

class NotUtf8 : public testing::TestWithParam<Invalid> {};

TEST_P(NotUtf8, NamesNoFileAndShowsReplacements) {
    EXPECT_EQ(utf16Of(GetParam().utf8), std::nullopt);
    EXPECT_EQ(shownUtf16Of(GetParam().utf8), GetParam().shown);
}

// E0 needs a next byte of at least A0, so E0 80 AF fails at every byte. F4 90 80 80 would decode
// to 0x110000, one past the largest code point.
INSTANTIATE_TEST_SUITE_P(
    Bytes, NotUtf8,
    testing::Values(Invalid{"Latin1Byte", "Caf\xE9", u"Caf\uFFFD"},
                    Invalid{"CutShortSequence", "ab\xD0", u"ab\uFFFD"},
                    Invalid{"OverlongZero", "\xC0\x80", u"\uFFFD\uFFFD"},
                    Invalid{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                    Invalid{"BeyondU10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Invalid{"LoneContinuation", "a\x80z", u"a\uFFFDz"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(ShownCodePoints, TakeAStrayByteAsLatin1) {
    EXPECT_EQ(shownCodePointsOf("Caf\xC3\xA9"), U"Caf\u00E9");
    // The stray E9 becomes U+00E9 here, where shownUtf16Of gives U+FFFD.
    EXPECT_EQ(shownCodePointsOf("Caf\xE9"), U"Caf\u00E9");
    EXPECT_EQ(shownCodePointsOf("\xF0\x9F\x8E\xB9!"), U"\U0001F3B9!");
}

}  // namespace
}  // namespace murik::platform
