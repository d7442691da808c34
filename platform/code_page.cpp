/*
 * Converts names between UTF-8 and Windows-1252, and cuts double-byte text between characters.
 * Both conversions use one table for bytes 0x80 to 0x9F, by index one way and by search the other,
 * so the two directions agree. Nothing here keeps state between calls.
 */
#include "platform/code_page.h"

#include <array>
#include <cstdint>

#include "platform/utf8.h"

namespace murik::platform {
namespace {

constexpr char kUnmapped = '?';

// What the bytes 0x80 to 0x9F stand for in Windows-1252. The five bytes it leaves undefined
// stand for the C1 controls of the same value, as Windows converts them both ways.
constexpr std::array<char16_t, 32> kSpecials = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80 to 87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88 to 8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90 to 97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98 to 9F
};
constexpr unsigned char kFirstSpecial = 0x80;
constexpr char32_t kLastLatin1 = 0xFF;

char windows1252ByteOf(char32_t codePoint) {
    for (std::size_t k = 0; k < kSpecials.size(); ++k)
        if (kSpecials[k] == codePoint) return static_cast<char>(kFirstSpecial + k);
    // The C1 range is left out because its bytes belong to the table: U+0080 becomes '?', since
    // byte 0x80 means U+20AC.
    const bool sameValue = codePoint < kFirstSpecial || (codePoint > 0x9F && codePoint <= kLastLatin1);
    return sameValue ? static_cast<char>(codePoint) : kUnmapped;
}

// Three bytes are the longest form written, so codePoint must stay below 0x10000; table entries
// and single bytes do. U+20AC becomes E2 82 AC.
void appendUtf8(std::string& text, char32_t codePoint) {
    const auto put = [&text](char32_t byte) { text += static_cast<char>(byte); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::string utf8OfWindows1252(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size() * 2);
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the range test
        // below.
        const auto byte = static_cast<unsigned char>(c);
        const bool special = byte >= kFirstSpecial && byte < kFirstSpecial + kSpecials.size();
        appendUtf8(utf8, special ? kSpecials[byte - kFirstSpecial] : byte);
    }
    return utf8;
}

std::string windows1252Of(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        // ASCII stands for itself, and is most of a name
        if (static_cast<unsigned char>(utf8[at]) < kFirstSpecial) {
            text += utf8[at++];
            continue;
        }
        const Utf8Character character = utf8CharacterAt(utf8, at);
        text += character.valid ? windows1252ByteOf(character.codePoint) : utf8[at];
        at += character.bytes;
    }
    return text;
}

// A trail byte can have a lead byte's value, so a cut can't be judged from the bytes beside it.
// Two pairs with maxBytes 3 give 2 bytes.
std::string_view wholeCharacterPrefix(std::string_view text, std::size_t maxBytes, LeadBytePredicate isLeadByte) {
    std::size_t at = 0;
    while (at < text.size()) {
        // A lead byte at the very end has no partner and counts as one byte, which keeps the walk
        // inside the text.
        const bool pair = isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size();
        const std::size_t length = pair ? 2 : 1;
        if (at + length > maxBytes) break;
        at += length;
    }
    return text.substr(0, at);
}

}  // namespace murik::platform
