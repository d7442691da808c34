#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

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

// What the C library reads in a text without a word or a hexadecimal number in it: strtod,
// rounded to float, out of range where a double overflows or underflows to zero.
Parsed<float> readByStrtod(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {0.0f, ParseStatus::invalid};
    if (errno == ERANGE && (std::isinf(number) || number == 0.0)) return {0.0f, ParseStatus::outOfRange};
    return {static_cast<float>(number), ParseStatus::ok};
}

// The first text of `texts` whose parse differs from strtod's, with both; empty when none does.
std::string firstDifference(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        const Parsed<float> parsed = parseNumber(text);
        const Parsed<float> expected = readByStrtod(text);
        if (parsed.status != expected.status || (expected.status == ParseStatus::ok && bitsOf(parsed.value) != bitsOf(expected.value)))
            return "'" + text + "': " + std::to_string(bitsOf(parsed.value)) + " against strtod's " +
                   std::to_string(bitsOf(expected.value));
    }
    return {};
}

// Every text of up to six characters of these: signs, digits, points, exponents, spaces and
// commas in every order, the short forms a patch writes among them.
TEST(NumberParse, EveryShortTextReadsAsStrtodReadsIt) {
    const std::string alphabet = "0159.-+e ,";
    std::vector<std::string> texts = {""};
    for (std::size_t first = 0, length = 1; length <= 6; ++length) {
        const std::size_t last = texts.size();
        for (std::size_t k = first; k < last; ++k)
            for (const char c : alphabet) texts.push_back(texts[k] + c);
        first = last;
    }
    EXPECT_EQ(firstDifference(texts), "");
}

// Decimals of one to twenty digits with the point anywhere, signed or not, ending as a line
// does or in a letter, and the whole numbers where a double stops holding every one (2^53).
TEST(NumberParse, LongDecimalsReadAsStrtodReadsThem) {
    std::mt19937 random(20270103);
    std::vector<std::string> texts = {"9007199254740992", "9007199254740993", "900719925474099.3", "999999999999999",
                                      "9999999999999999", "0.000000000000001", "0.0000000000000001", "123456789012345.",
                                      "-0.000000", "0.1234567890123456789", "1.000000059604644775390625"};
    for (int k = 0; k < 300000; ++k) {
        const std::size_t digits = 1 + random() % 20;
        std::string text = random() % 4 == 0 ? "-" : "";
        const std::size_t point = random() % (digits + 1);
        for (std::size_t d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        if (random() % 3 == 0) text += random() % 2 == 0 ? "\r" : "x";
        texts.push_back(text);
    }
    EXPECT_EQ(firstDifference(texts), "");
}

// Where rounding is hardest: the decimals of fifteen digits just below, at and above the exact
// midpoint of two neighbouring floats, which a double error of one unit sends either way.
TEST(NumberParse, DecimalsAtTheMidpointsOfTwoFloatsRoundAsStrtodDoes) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> magnitude(-3.0f, 3.0f);
    std::vector<std::string> texts;
    for (int k = 0; k < 100000; ++k) {
        const float below = std::pow(10.0f, magnitude(random));
        const double midpoint = (static_cast<double>(below) + std::nextafter(below, 2.0f * below)) / 2.0;
        const int wholeDigits = midpoint < 1.0 ? 1 : 1 + static_cast<int>(std::floor(std::log10(midpoint)));
        const int fractionDigits = 15 - wholeDigits;
        const double unit = std::pow(10.0, -fractionDigits);
        for (const double nudge : {-unit, 0.0, unit}) {
            char text[64];
            std::snprintf(text, sizeof text, "%.*f", fractionDigits, midpoint + nudge);
            texts.push_back(text);
        }
    }
    EXPECT_EQ(firstDifference(texts), "");
}

}  // namespace
}  // namespace murik
