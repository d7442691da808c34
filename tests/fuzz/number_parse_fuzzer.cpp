// The two value parses of a patch line over arbitrary bytes, against the C library: integers
// read as std::stoi reads them, numbers as strtod reads them, rounded to float.
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "convert/number_parse.h"
#include "fuzz_check.h"

namespace {

using murik::ParseStatus;
using murik::fuzz::require;

std::string quoted(const std::string& text) { return "'" + text + "'"; }

void checkInteger(const std::string& text) {
    const murik::Parsed<std::int32_t> parsed = murik::parseInteger(text);
    ParseStatus expected = ParseStatus::ok;
    int value = 0;
    try {
        value = std::stoi(text);
    } catch (const std::invalid_argument&) {
        expected = ParseStatus::invalid;
    } catch (const std::out_of_range&) {
        expected = ParseStatus::outOfRange;
    }
    require(parsed.status == expected, "parseInteger status differs from std::stoi for " + quoted(text));
    if (expected == ParseStatus::ok)
        require(parsed.value == value, "parseInteger " + std::to_string(parsed.value) + ", std::stoi " +
                                           std::to_string(value) + " for " + quoted(text));
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// strtod also reads infinities, NaN and hexadecimal numbers, which a patch number never is:
// the first are no number at all, the last is its leading zero.
enum class Foreign { none, word, hexadecimal };

Foreign foreignTo(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at])) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at >= text.size()) return Foreign::none;
    const char first = text[at];
    if (first == 'i' || first == 'I' || first == 'n' || first == 'N') return Foreign::word;
    if (first == '0' && at + 1 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X'))
        return Foreign::hexadecimal;
    return Foreign::none;
}

void checkNumber(const std::string& text) {
    const murik::Parsed<float> parsed = murik::parseNumber(text);
    require(!std::isnan(parsed.value), "parseNumber gave NaN for " + quoted(text));
    switch (foreignTo(text)) {
        case Foreign::word:
            require(parsed.status == ParseStatus::invalid, "parseNumber read a word in " + quoted(text));
            return;
        case Foreign::hexadecimal:
            require(parsed.status == ParseStatus::ok && parsed.value == 0.0f,
                    "parseNumber read more than the leading zero of " + quoted(text));
            return;
        case Foreign::none:
            break;
    }
    char* end = nullptr;
    errno = 0;
    const double number = std::strtod(text.c_str(), &end);
    const bool rangeError = errno == ERANGE;
    if (end == text.c_str()) {
        require(parsed.status == ParseStatus::invalid, "parseNumber read a number strtod did not in " + quoted(text));
        return;
    }
    // Overflow, or underflow all the way to zero: strtod says ERANGE for denormals as well.
    if (rangeError && (std::isinf(number) || number == 0.0)) {
        require(parsed.status == ParseStatus::outOfRange, "parseNumber in range where strtod is not for " + quoted(text));
        return;
    }
    require(parsed.status == ParseStatus::ok, "parseNumber refused what strtod read in " + quoted(text));
    require(std::bit_cast<std::uint32_t>(parsed.value) == std::bit_cast<std::uint32_t>(static_cast<float>(number)),
            "parseNumber " + std::to_string(parsed.value) + ", strtod " + std::to_string(number) + " for " + quoted(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A value line ends at its line feed, and the C library's parses end at a zero byte.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find_first_of(std::string("\n\0", 2)));
    checkInteger(text);
    checkNumber(text);
    return 0;
}
