/*
 * Parses the leading integer or decimal number of a text without exceptions, giving a value
 * together with a status. Both parsers skip white space and take one sign themselves, then let the
 * digits decide how far the number reaches.
 */
#include "convert/number_parse.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace murik {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpace(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

// Length of the decimal number at the start of `text` (sign excluded), or 0 when there is none.
std::size_t decimalLength(std::string_view text) {
    std::size_t end = skipDigits(text, 0);
    bool digits = end > 0;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = skipDigits(text, end + 1);
        // Digits on either side of the point are enough: "5." and ".5" both have length 2, while a
        // lone "." has none.
        digits = digits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!digits) return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t exponentEnd = skipDigits(text, exponent);
        // An exponent counts only if it has digits, so "2e+" ends after the "2".
        if (exponentEnd > exponent) end = exponentEnd;
    }
    return end;
}

}  // namespace

Parsed<std::int32_t> parseInteger(std::string_view text) {
    std::size_t at = skipSpace(text);
    bool negative = false;
    // Takes at most one sign, so "+-5" finds no digit next and is invalid.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at >= text.size() || !isDigit(text[at])) return {0, ParseStatus::invalid};

    // The magnitude of the most negative value, one more than the largest positive one.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        // Checking after each digit keeps the 64-bit product from overflowing however many digits
        // follow. "-2147483648" passes, while "2147483648" is out of range.
        if (magnitude > limit) return {0, ParseStatus::outOfRange};
    }
    return {static_cast<std::int32_t>(negative ? -magnitude : magnitude), ParseStatus::ok};
}

Parsed<float> parseNumber(std::string_view text) {
    text.remove_prefix(skipSpace(text));
    bool negative = false;
    // The sign is removed here because from_chars does not accept a leading "+".
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Measuring the prefix first also keeps out words such as "inf" and "nan", which from_chars
    // would accept.
    const std::size_t length = decimalLength(text);
    if (length == 0) return {0.0f, ParseStatus::invalid};

    double magnitude = 0.0;
    // The prefix is a plain decimal, so a range error is the only way this can fail.
    if (std::from_chars(text.data(), text.data() + length, magnitude).ec != std::errc{})
        return {0.0f, ParseStatus::outOfRange};
    // Negating the finished magnitude keeps the sign of a zero: "-0" gives -0.0.
    const double value = negative ? -magnitude : magnitude;
    return {static_cast<float>(value), ParseStatus::ok};
}

}  // namespace murik
