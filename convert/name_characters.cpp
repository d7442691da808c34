#include "convert/name_characters.h"

namespace murik {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length a lead byte announces, and the range its second byte must lie in so that the
// sequence is neither overlong, nor a surrogate, nor beyond U+10FFFF.
struct Lead {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

Lead leadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {1, 0, 0};
}

}  // namespace

std::size_t characterBytes(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const Lead lead = leadOf(static_cast<unsigned char>(text[at]));
    if (lead.length == 1 || at + lead.length > text.size()) return 1;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < lead.secondLow || second > lead.secondHigh) return 1;
    for (std::size_t k = 2; k < lead.length; ++k)
        if (!isContinuation(static_cast<unsigned char>(text[at + k]))) return 1;
    return lead.length;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterBytes(text, at)) ++count;
    return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) at += characterBytes(text, at);
    return text.substr(0, at);
}

}  // namespace murik
