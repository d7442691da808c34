#include "convert/case_folding.h"

#include <array>

#include "convert/code_point_runs.h"
#include "convert/name_characters.h"

namespace murik {
namespace {

constexpr CodePointRun kUpperCaseRuns[] = {
#include "convert/upper_case_table.inc"
};

static_assert(runsInOrder(kUpperCaseRuns));

constexpr char32_t kAsciiEnd = 0x80;

// The table's folding of ASCII, taken from it once: names are mostly ASCII, and a search of the
// table for each of their characters costs more than the rest of the fold.
constexpr std::array<char, kAsciiEnd> kAsciiUpperCase = [] {
    std::array<char, kAsciiEnd> upper{};
    for (char32_t c = 0; c < kAsciiEnd; ++c) upper[c] = static_cast<char>(mappedByRuns(kUpperCaseRuns, c));
    return upper;
}();

constexpr bool asciiStaysAscii() {
    for (char32_t c = 0; c < kAsciiEnd; ++c)
        if (mappedByRuns(kUpperCaseRuns, c) >= kAsciiEnd) return false;
    return true;
}

static_assert(asciiStaysAscii());

// One valid character of one to three bytes.
char32_t decoded(std::string_view character) {
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(character[k])); };
    switch (character.size()) {
    case 1: return byte(0);
    // The bytes C3 A9 give 0x03 << 6 | 0x29, which is 0xE9.
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    default: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    }
}

// Code points below U+10000 only, which is all the table holds.
void appendEncoded(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // The reverse of decoded: 0xC9 becomes C3 89.
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

char32_t upperCaseOf(char32_t codePoint) { return mappedByRuns(kUpperCaseRuns, codePoint); }

std::string foldedCase(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const auto byte = static_cast<unsigned char>(text[at]); byte < kAsciiEnd) {
            folded += kAsciiUpperCase[byte];
            ++at;
            continue;
        }
        const std::string_view character = text.substr(at, characterBytes(text, at));
        at += character.size();
        // beyond U+FFFF nothing folds, and a byte outside UTF-8 is no code point: both stay
        if (character.size() == 4 || (character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80))
            folded += character;
        else
            appendEncoded(folded, upperCaseOf(decoded(character)));
    }
    return folded;
}

}  // namespace murik
