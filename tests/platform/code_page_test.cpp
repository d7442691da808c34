/*
 * Pins down the text conversions behind preset names: decoding UTF-8, mapping it to Windows-1252,
 * cutting double-byte text at a byte limit and making preset text. Three of the groups are tables:
 * a row struct feeds a parameterised fixture, one test body checks a row, and the lambda after the
 * table turns the row's name into the test's name. Row names must therefore be unique within their
 * table and hold nothing but letters, digits and underscores. Most non-ASCII text is spelled as
 * byte escapes, so the expected values don't hang on the encoding of the source.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/utf8.h"

namespace murik::platform {
namespace {

// For invalid text, `first` expects one byte consumed and that byte's own value as the code point,
// so a decoder can step over it and go on.
struct DecodeCase {
    const char* name;
    std::string text;
    Utf8Character first;
};

class Utf8Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesTheFirstCharacter) {
    const DecodeCase& c = GetParam();
    const Utf8Character got = utf8CharacterAt(c.text, 0);
    EXPECT_EQ(got.bytes, c.first.bytes);
    EXPECT_EQ(static_cast<std::uint32_t>(got.codePoint), static_cast<std::uint32_t>(c.first.codePoint));
    EXPECT_EQ(got.valid, c.first.valid);
    // Holds because each valid row is a single character. A row with a good first character and a
    // bad byte later would need an expectation of its own.
    EXPECT_EQ(isUtf8(c.text), c.first.valid);
}

// C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. C0 AF would give 0x2F and ED A0 80 would give 0xD800, but
// UTF-8 forbids overlong forms and surrogates. "A" is a separate literal because \x82A would be
// read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Decoding,
    testing::Values(DecodeCase{"Ascii", "A", {1, U'A', true}},
                    DecodeCase{"TwoBytes", "\xC3\xA9", {2, U'\u00E9', true}},
                    DecodeCase{"ThreeBytes", "\xE2\x82\xAC", {3, U'\u20AC', true}},
                    DecodeCase{"FourBytes", "\xF0\x9F\x8E\xB9", {4, U'\U0001F3B9', true}},
                    DecodeCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF", {4, U'\U0010FFFF', true}},
                    DecodeCase{"Latin1Byte", "\xE9", {1, 0xE9, false}},
                    DecodeCase{"LoneContinuation", "\x80", {1, 0x80, false}},
                    DecodeCase{"Overlong", "\xC0\xAF", {1, 0xC0, false}},
                    DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", {1, 0xED, false}},
                    DecodeCase{"CutByTheEnd", "\xE2\x82", {1, 0xE2, false}},
                    DecodeCase{"ContinuationMissing", "\xE2\x82" "A", {1, 0xE2, false}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(Utf8, AnInvalidByteAnywhereMakesTheTextInvalid) {
    EXPECT_TRUE(isUtf8(""));
    EXPECT_TRUE(isUtf8("M\xC3\xA9lodie \xF0\x9F\x8E\xB9"));
    EXPECT_FALSE(isUtf8("M\xC3\xA9lodie \xE9"));
    // An offset at the end gives zero bytes, so a loop that advances by `bytes` must test for the
    // end itself.
    EXPECT_EQ(utf8CharacterAt("ab", 2).bytes, 0u);
}

struct Windows1252Case {
    const char* name;
    std::string utf8;
    std::string expected;
};

class Windows1252 : public testing::TestWithParam<Windows1252Case> {};

TEST_P(Windows1252, IsWhatAWesternWindowsReads) { EXPECT_EQ(windows1252Of(GetParam().utf8), GetParam().expected); }

// A mapped character becomes one byte, an unmapped one becomes a single '?', and bytes that aren't
// UTF-8 are copied. U+0081 keeps its value because Windows-1252 assigns that byte no character,
// while U+0080 becomes '?' because byte 0x80 is the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Names, Windows1252,
    testing::Values(Windows1252Case{"AsciiUnchanged", "Warm Pad 2", "Warm Pad 2"},
                    Windows1252Case{"Latin1Letters", "M\xC3\xA9lodie tr\xC3\xA8s", "M\xE9lodie tr\xE8s"},
                    Windows1252Case{"FirstAndLastLatin1", "\xC2\xA0\xC3\xBF", "\xA0\xFF"},
                    Windows1252Case{"EuroSign", "\xE2\x82\xAC", "\x80"},
                    Windows1252Case{"QuotesAndDashes", "\xE2\x80\x9Cx\xE2\x80\x9D \xE2\x80\x93", "\x93x\x94 \x96"},
                    Windows1252Case{"LastSpecial", "\xC5\xB8", "\x9F"},
                    Windows1252Case{"UndefinedBytesRoundTrip", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
                                    "\x81\x8D\x8F\x90\x9D"},
                    Windows1252Case{"OtherC1ControlIsUnmapped", "\xC2\x80", "?"},
                    Windows1252Case{"CyrillicIsUnmapped", "\xD0\x91\xD0\xB0\xD1\x81", "???"},
                    Windows1252Case{"EmojiIsOneQuestionMark", "\xF0\x9F\x8E\xB9 Keys", "? Keys"},
                    Windows1252Case{"LatinExtendedOutsideIsUnmapped", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "?\xF3" "d?"},
                    Windows1252Case{"InvalidBytesStayAsTheyAre", "Caf\xE9 \x80\xFF", "Caf\xE9 \x80\xFF"},
                    Windows1252Case{"EncodedSurrogateStaysAsBytes", "\xED\xA0\x80", "\xED\xA0\x80"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Shift-JIS, the ANSI code page of Japanese Windows.
bool isShiftJisLead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

struct CutCase {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::size_t kept;
};

class WholeCharacterCut : public testing::TestWithParam<CutCase> {};

TEST_P(WholeCharacterCut, NeverSplitsALeadFromItsTrail) {
    const CutCase& c = GetParam();
    // The size is enough to compare, as the result is a prefix of the text.
    EXPECT_EQ(wholeCharacterPrefix(c.text, c.maxBytes, isShiftJisLead).size(), c.kept);
}

// With a limit of 27, a pair after 25 letters fills bytes 26 and 27 and stays; after 26 letters it
// would need byte 28 and goes.
const std::string kAscii25(25, 'a');
const std::string kAscii26(26, 'a');

// Pairs must be counted from the start of the text. After 24 letters, 82 82 ends at byte 26 and
// the next pair would end at 28, so 26 are kept, though each 0x82 looks like a lead when seen
// alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeCharacterCut,
    testing::Values(CutCase{"ShortTextWhole", "ab", 27, 2},
                    CutCase{"AsciiCutAtTheLimit", std::string(30, 'a'), 27, 27},
                    CutCase{"PairEndsAtTheLimit", kAscii25 + "\x82\xA0" "b", 27, 27},
                    CutCase{"PairAcrossTheLimitGoesWhole", kAscii26 + "\x82\xA0", 27, 26},
                    CutCase{"TrailInTheLeadRangeIsATrail", std::string(24, 'a') + "\x82\x82\x82\x82", 27, 26},
                    CutCase{"SingleByteKatakanaIsOneByte", kAscii26 + "\xB1\xB2", 27, 27},
                    CutCase{"LeadAtTheEndStandsAlone", "ab\x82", 27, 3},
                    CutCase{"NothingFits", "\x82\xA0", 1, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The one place where presets of Linux and of a Western Windows differ for the same name: on
// Linux a character beyond U+FFFF is one '?', Windows' own conversion gives one per UTF-16 unit.
TEST(PresetText, ACharacterBeyondTheBasicPlaneIsAsTheSystemConvertsIt) {
    const bool windows = pathSeparator() == '\\';
    // U+1F3B9 takes two UTF-16 units, hence the two question marks on Windows.
    EXPECT_EQ(presetTextOf("\xF0\x9F\x8E\xB9 Keys"), windows ? "?? Keys" : "? Keys");
    EXPECT_EQ(presetTextOf("Caf\xC3\xA9"), "Caf\xE9") << "a Western code page";
}

}  // namespace
}  // namespace murik::platform
