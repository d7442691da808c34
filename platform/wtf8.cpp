/*
 * Converts text between UTF-8 bytes and UTF-16 units. Reading goes through decodeAt, which checks
 * one sequence at a time; its callers differ in what they do where no sequence starts: refuse the
 * text, put U+FFFD, or pass on the byte's own value. The way back joins surrogate pairs and writes
 * a lone surrogate as three bytes, so utf16Of takes the result of utf8Of back to the same units.
 */
#include "platform/wtf8.h"

namespace murik::platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A code point and the bytes it took; 0 bytes when none starts at that byte. Surrogates are
// accepted, as WTF-8 writes a lone one; overlong forms and points above U+10FFFF are not.
struct Decoded {
    char32_t point = 0;
    std::size_t length = 0;
};

// Needs at < text.size(). The lead byte gives the length and the first payload bits, and each
// further byte adds six more: E2 82 AC starts at 0x2, becomes 0x82 and then 0x20AC.
Decoded decodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t point = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
        // E0 followed by 80 to 9F would be a point below 0x800, which two bytes already hold.
        if (lead == 0xE0) secondLow = 0xA0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
        if (lead == 0xF0) secondLow = 0x90;
        // F4 90 would already be 0x110000, one past the last code point.
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text counts as invalid, and no byte past the end is
    // read.
    if (text.size() - at < length) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        const unsigned char low = k == 1 ? secondLow : 0x80;
        const unsigned char high = k == 1 ? secondHigh : 0xBF;
        if (next < low || next > high) return {};
        point = (point << 6) | (next & 0x3Fu);
    }
    return {point, length};
}

void appendUtf16(std::u16string& out, char32_t point) {
    if (point < 0x10000) {
        out.push_back(static_cast<char16_t>(point));
        return;
    }
    point -= 0x10000;
    // U+1F600 leaves 0xF600 after the subtraction: the upper ten bits, 0x3D, give D83D and the
    // lower ten, 0x200, give DE00.
    out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t point) {
    const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (point < 0x80) {
        byte(point);
    } else if (point < 0x800) {
        byte(0xC0 | (point >> 6));
        byte(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        byte(0xE0 | (point >> 12));
        byte(0x80 | ((point >> 6) & 0x3F));
        byte(0x80 | (point & 0x3F));
    } else {
        byte(0xF0 | (point >> 18));
        byte(0x80 | ((point >> 12) & 0x3F));
        byte(0x80 | ((point >> 6) & 0x3F));
        byte(0x80 | (point & 0x3F));
    }
}

// Decodes the whole text; a byte of no valid sequence gives the replacement, or stops it all.
std::optional<std::u16string> decoded(std::string_view utf8, bool replaceInvalid) {
    std::u16string out;
    // Enough for the whole result: no sequence gives more units than it has bytes.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded next = decodeAt(utf8, at);
        if (next.length == 0) {
            if (!replaceInvalid) return std::nullopt;
            out.push_back(kReplacement);
            // Only one byte is skipped, so a valid sequence starting right after it is still
            // found.
            ++at;
            continue;
        }
        appendUtf16(out, next.point);
        at += next.length;
    }
    return out;
}

}  // namespace

std::optional<std::u16string> utf16Of(std::string_view utf8) { return decoded(utf8, false); }

// The result always holds a value here, since decoded gives nothing only when replaceInvalid is
// false.
std::u16string shownUtf16Of(std::string_view utf8) { return *decoded(utf8, true); }

std::u32string shownCodePointsOf(std::string_view utf8) {
    std::u32string points;
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded next = decodeAt(utf8, at);
        points.push_back(next.length == 0 ? static_cast<unsigned char>(utf8[at]) : next.point);
        at += next.length == 0 ? 1 : next.length;
    }
    return points;
}

std::string utf8Of(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        const char32_t unit = utf16[at];
        if (isHighSurrogate(unit) && at + 1 < utf16.size() && isLowSurrogate(utf16[at + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[at + 1] - 0xDC00));
            ++at;
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace murik::platform
