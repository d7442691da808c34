#include "platform/utf16_text.h"

namespace murik::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

// One decoded character: its code point and its length in bytes; length 0 when the bytes at
// `at` start no valid sequence, and `cutOff` when they might if the text went on.
struct Decoded {
    char32_t code = kReplacement;
    std::size_t length = 0;
    bool cutOff = false;
};

// The lead byte fixes the length and the smallest code point, which rules out overlong forms.
Decoded decodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1, false};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F, smallest = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F, smallest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07, smallest = 0x10000;
    else return {};
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) return {kReplacement, 0, true};
        if ((byte(at + i) & 0xC0) != 0x80) return {};
        code = (code << 6) | (byte(at + i) & 0x3F);
        // an impossible start is refused at its first wrong byte, never waited on as cut off
        if (i == 1 && length > 2 && (code << (6 * (length - 2))) < smallest) return {};
        if (i == 1 && length == 4 && (code << 12) > 0x10FFFF) return {};
    }
    return {code, length, false};
}

// Each byte that starts no valid sequence gives a replacement, or stops it all.
std::optional<std::u16string> decodeAll(std::string_view text, bool replaceInvalid) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        if (decoded.length == 0) {
            if (!replaceInvalid) return std::nullopt;
            out += static_cast<char16_t>(kReplacement);
            ++at;
            continue;
        }
        appendUtf16(out, decoded.code);
        at += decoded.length;
    }
    return out;
}

}  // namespace

std::string utf8FromUtf16(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char32_t unit = wide[i];
        if (isHighSurrogate(unit) && i + 1 < wide.size() && isLowSurrogate(wide[i + 1])) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string utf16FromUtf8(std::string_view text) { return *decodeAll(text, true); }

std::optional<std::u16string> exactUtf16FromUtf8(std::string_view text) { return decodeAll(text, false); }

std::size_t wholeCharactersLength(std::string_view text) {
    // a sequence is at most four bytes, so only the last three can be a cut-off start
    const std::size_t from = text.size() > 3 ? text.size() - 3 : 0;
    for (std::size_t at = from; at < text.size(); ++at)
        if (decodeAt(text, at).cutOff) return at;
    return text.size();
}

}  // namespace murik::platform
