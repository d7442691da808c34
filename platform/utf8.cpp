/*
 * Decodes UTF-8 strictly, one character per call. The lead byte selects a row of limits, the
 * second byte is held to that row's range, and the remaining bytes need only be continuations. Any
 * failure falls back to a single invalid byte, so a caller that steps by `bytes` gets through any
 * text.
 */
#include "platform/utf8.h"

namespace murik::platform {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length a lead byte announces, the bits it carries, and the range its second byte must lie
// in so that the sequence is neither overlong, nor a surrogate, nor beyond U+10FFFF.
struct Lead {
    std::size_t length;
    unsigned char payloadMask;
    unsigned char secondLow;
    unsigned char secondHigh;
};

// The narrowed second bytes do the strict part: E0 9F BF would be an overlong U+07FF, ED A0 80 the
// surrogate U+D800, F0 8F BF BF an overlong U+FFFF and F4 90 80 80 U+110000. ED must be tested
// before the E1 to EF range that contains it. Length 1 covers ASCII as well as bytes that can
// start nothing.
Lead leadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x1F, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0x0F, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x0F, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x0F, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x07, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x07, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x07, 0x80, 0x8F};
    return {1, 0, 0, 0};
}

}  // namespace

Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {};
    const auto first = static_cast<unsigned char>(text[at]);
    const Utf8Character single{1, first, first < 0x80};
    const Lead lead = leadOf(first);
    if (lead.length == 1 || at + lead.length > text.size()) return single;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < lead.secondLow || second > lead.secondHigh) return single;
    // For E2 82 AC the mask leaves 2, the next byte makes it 0x82 and the last 0x20AC.
    char32_t codePoint = first & lead.payloadMask;
    for (std::size_t k = 1; k < lead.length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if (!isContinuation(next)) return single;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    return {lead.length, codePoint, true};
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = utf8CharacterAt(text, at);
        if (!character.valid) return false;
        // At least 1 here, because `at` is inside the text, so the loop ends.
        at += character.bytes;
    }
    return true;
}

}  // namespace murik::platform
