#pragma once
// The two value parses of a patch line: a decimal integer and a decimal number. Both skip
// leading white space, take the longest prefix that fits and ignore the rest of the line.

#include <cstdint>
#include <string_view>

namespace murik {

enum class ParseStatus {
    ok,
    invalid,     // no digit where the value should start
    outOfRange,  // a value the target type cannot hold
};

template <typename T>
struct Parsed {
    T value{};
    ParseStatus status = ParseStatus::ok;
};

// Optional sign and decimal digits: "12abc" gives 12, "3.9" gives 3. Out of range outside the
// 32-bit signed range.
Parsed<std::int32_t> parseInteger(std::string_view text);

// Optional sign, digits with an optional '.' and fraction, optional exponent; a comma ends the
// number. Formed in double precision (out of range where a double overflows or underflows to
// zero), then rounded to float, where too large a magnitude becomes an infinity. The locale
// never matters, so a host that changes it cannot change a preset.
Parsed<float> parseNumber(std::string_view text);

}  // namespace murik
