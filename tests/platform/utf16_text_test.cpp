#include <gtest/gtest.h>

#include "platform/utf16_text.h"

namespace murik::platform {
namespace {

struct Pair {
    const char* utf8;
    std::u16string utf16;
};

// Both ways: every sequence Windows can hand over comes back as it was.
const Pair kPairs[] = {
    {"", u""},
    {"Warm Pad", u"Warm Pad"},
    {"Caf\xC3\xA9", u"Caf\u00E9"},
    {"\xD0\x9F\xD0\xB0\xD0\xB4", u"\u041F\u0430\u0434"},
    {"\xE2\x82\xAC", u"\u20AC"},
    {"\xF0\x9F\x8E\xB9 keys", u"\U0001F3B9 keys"},
    {"\xEF\xBF\xBF", u"\uFFFF"},
    {"a\xED\xA0\x80z", std::u16string{u'a', char16_t(0xD800), u'z'}},  // a lone high surrogate
    {"\xED\xBF\xBF", std::u16string{char16_t(0xDFFF)}},                // a lone low surrogate
};

TEST(Utf16Text, ConvertsBothWays) {
    for (const Pair& pair : kPairs) {
        EXPECT_EQ(utf8FromUtf16(pair.utf16), pair.utf8) << pair.utf8;
        EXPECT_EQ(utf16FromUtf8(pair.utf8), pair.utf16) << pair.utf8;
    }
}

TEST(Utf16Text, AReversedPairIsTwoLoneSurrogates) {
    EXPECT_EQ(utf8FromUtf16(std::u16string{char16_t(0xDC00), char16_t(0xD800)}), "\xED\xB0\x80\xED\xA0\x80");
}

TEST(Utf16Text, EveryByteThatStartsNoCharacterBecomesOneReplacement) {
    const struct {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"\xE9t\xE9", u"\uFFFDt\uFFFD"},      // Windows-1252, not UTF-8
        {"\xC0\xAF", u"\uFFFD\uFFFD"},        // an overlong '/'
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\x80", u"\uFFFD"},
        {"\xC3", u"\uFFFD"},                  // cut off at the end
        {"\xE2\x82x", u"\uFFFD\uFFFDx"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
}

// A path must name exactly one file: text that is no UTF-8 (nor WTF-8) names none.
TEST(Utf16Text, TheExactFormIsTheSameOrNothing) {
    for (const Pair& pair : kPairs) EXPECT_EQ(exactUtf16FromUtf8(pair.utf8), pair.utf16) << pair.utf8;
    EXPECT_EQ(exactUtf16FromUtf8(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
    for (const char* invalid : {"Caf\xE9", "\xC0\xAF", "\xE0\x80\xAF", "\xF4\x90\x80\x80", "a\x80z", "ab\xD0"})
        EXPECT_EQ(exactUtf16FromUtf8(invalid), std::nullopt) << invalid;
}

TEST(Utf16Text, WholeCharactersLeaveOutOnlyASequenceThatMoreBytesCanComplete) {
    const struct {
        const char* text;
        std::size_t whole;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"ab\xC3", 2},
        {"ab\xC3\xA9", 4},
        {"a\xF0\x9F\x8E", 1},
        {"a\xF0\x9F\x8E\xB9", 5},
        {"\xE2\x82", 0},
        {"a\x80", 2},      // a stray continuation byte will never complete
        {"a\xC0", 2},      // nor a byte that starts nothing
        {"a\xE0\x80", 3},  // nor the start of an overlong form
    };
    for (const auto& c : cases) EXPECT_EQ(wholeCharactersLength(c.text), c.whole) << c.text;
}

}  // namespace
}  // namespace murik::platform
