/*
 * Checks parseInteger() and parseNumber(), which take a number from the start of a line and report
 * a status beside the value. Both skip leading white space, accept one sign and ignore whatever
 * follows the number, so a line is invalid only if no number can be read at its start. The two
 * tables differ mainly in what counts as a number and in where the range ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "convert/number_parse.h"
#include "float_bits.h"

namespace murik {
namespace {

using test::bitsOf;

struct IntegerCase {
    std::string text;
    ParseStatus status;
    // Compared only when the status is ok; the failing cases carry a plain 0 as filler.
    std::int32_t value;
};

class IntegerParse : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerParse, GivesValueOrError) {
    const IntegerCase& c = GetParam();
    const Parsed<std::int32_t> parsed = parseInteger(c.text);
    EXPECT_EQ(parsed.status, c.status) << '"' << c.text << '"';
    if (c.status == ParseStatus::ok) {
        EXPECT_EQ(parsed.value, c.value) << '"' << c.text << '"';
    }
}

// Reading stops at the first byte that cannot continue the integer: "42.7" gives 42 without
// rounding and "0x1A" gives 0, because x ends it. Digits must follow the sign directly, so "- 5"
// and "+-5" are invalid. Range depends on the value and not on the digit count: a long run of
// zeros before 7 is fine, while 2147483648 is one too many and -2147483648 still fits.
INSTANTIATE_TEST_SUITE_P(Lines, IntegerParse,
                         testing::Values(IntegerCase{"  42  ", ParseStatus::ok, 42},
                                         IntegerCase{"42.7", ParseStatus::ok, 42},
                                         IntegerCase{"3.9", ParseStatus::ok, 3},
                                         IntegerCase{"12abc", ParseStatus::ok, 12},
                                         IntegerCase{"-0", ParseStatus::ok, 0},
                                         IntegerCase{"+7", ParseStatus::ok, 7},
                                         IntegerCase{"-15", ParseStatus::ok, -15},
                                         IntegerCase{"\t\v\f\r\n 5", ParseStatus::ok, 5},
                                         IntegerCase{"0x1A", ParseStatus::ok, 0},
                                         IntegerCase{"2147483647", ParseStatus::ok, 2147483647},
                                         IntegerCase{"-2147483648", ParseStatus::ok, INT32_MIN},
                                         IntegerCase{"000000000000000000007", ParseStatus::ok, 7},
                                         IntegerCase{"abc", ParseStatus::invalid, 0},
                                         IntegerCase{"", ParseStatus::invalid, 0},
                                         IntegerCase{"   ", ParseStatus::invalid, 0},
                                         IntegerCase{"+", ParseStatus::invalid, 0},
                                         IntegerCase{"- 5", ParseStatus::invalid, 0},
                                         IntegerCase{"+-5", ParseStatus::invalid, 0},
                                         IntegerCase{".5", ParseStatus::invalid, 0},
                                         IntegerCase{"99999999999", ParseStatus::outOfRange, 0},
                                         IntegerCase{"2147483648", ParseStatus::outOfRange, 0},
                                         IntegerCase{"-2147483649", ParseStatus::outOfRange, 0}));

struct NumberCase {
    std::string text;
    ParseStatus status;
    std::uint32_t bits;  // of the float, when it parsed
};

class NumberParse : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberParse, GivesValueOrError) {
    const NumberCase& c = GetParam();
    const Parsed<float> parsed = parseNumber(c.text);
    EXPECT_EQ(parsed.status, c.status) << '"' << c.text << '"';
    if (c.status == ParseStatus::ok) {
        // Bits are compared because 0.0f == -0.0f holds: "-0" must give 0x80000000, which a
        // comparison of floats could not tell from 0x00000000.
        EXPECT_EQ(bitsOf(parsed.value), c.bits) << '"' << c.text << '"';
    }
}

// The range that matters is that of double, although the result is a float. 1e39 fits a double, so
// it is ok and becomes infinity, 0x7F800000, and 1e-310 is ok and becomes zero; 1e999 and 1e-400
// do not fit a double and are outOfRange. An exponent without digits is left unread, so "1e+" is
// 1. A comma ends the number, so "0,5" is 0 but ",5" is invalid. The words inf and nan are
// refused, though the C library's strtod would take them.
INSTANTIATE_TEST_SUITE_P(
    Lines, NumberParse,
    testing::Values(NumberCase{"0.25 and then some", ParseStatus::ok, 0x3E800000},
                    NumberCase{"  0.1", ParseStatus::ok, 0x3DCCCCCD},
                    NumberCase{"0,5", ParseStatus::ok, 0x00000000},
                    NumberCase{"-0", ParseStatus::ok, 0x80000000},
                    NumberCase{"+2", ParseStatus::ok, 0x40000000},
                    NumberCase{".5", ParseStatus::ok, 0x3F000000},
                    NumberCase{"5.", ParseStatus::ok, 0x40A00000},
                    NumberCase{"-1.5e2", ParseStatus::ok, 0xC3160000},
                    NumberCase{"25E-2x", ParseStatus::ok, 0x3E800000},
                    NumberCase{"1e", ParseStatus::ok, 0x3F800000},
                    NumberCase{"1e+", ParseStatus::ok, 0x3F800000},
                    NumberCase{"0x10", ParseStatus::ok, 0x00000000},
                    NumberCase{"1e39", ParseStatus::ok, 0x7F800000},
                    NumberCase{"-1e39", ParseStatus::ok, 0xFF800000},
                    NumberCase{"1e-310", ParseStatus::ok, 0x00000000},
                    // Just above the midpoint of two floats, but the nearest double is the
                    // midpoint itself: rounding through double gives 1.0, not the float above.
                    NumberCase{"1.000000059604644775390625000001", ParseStatus::ok, 0x3F800000},
                    NumberCase{"abc", ParseStatus::invalid, 0},
                    NumberCase{"", ParseStatus::invalid, 0},
                    NumberCase{".", ParseStatus::invalid, 0},
                    NumberCase{"-", ParseStatus::invalid, 0},
                    NumberCase{"e5", ParseStatus::invalid, 0},
                    NumberCase{"inf", ParseStatus::invalid, 0},
                    NumberCase{"nan", ParseStatus::invalid, 0},
                    NumberCase{",5", ParseStatus::invalid, 0},
                    NumberCase{"1e999", ParseStatus::outOfRange, 0},
                    NumberCase{"-1e999", ParseStatus::outOfRange, 0},
                    NumberCase{"1e-400", ParseStatus::outOfRange, 0}));

}  // namespace
}  // namespace murik
