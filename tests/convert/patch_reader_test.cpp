/*
 * Checks how PatchReader turns the fields of a patch into values, slots of a ParameterImage and
 * diagnostics. Each read call takes the next field in order, so a test has to make its calls in
 * the order of the field numbers it fills in. Out-of-range steps are reported to the sink and
 * reading goes on, while text that does not parse ends it with a PatchFailure. An index of -1
 * consumes a field without storing it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "convert/patch_reader.h"
#include "float_bits.h"
#include "patch_builder.h"
#include "recording_sink.h"

namespace murik {
namespace {

using test::bitsOf;

constexpr int kIndex = 5;
// Fills the image beforehand so that a stray store shows; none of the reads tested here is
// expected to produce it.
constexpr float kUntouched = -123.0f;

// A reader positioned after the header of a patch whose first fields hold the given lines.
struct Reading {
    // The reader works on the three members declared before it. Members are initialised in
    // declaration order, so it has to stay last; the image is filled after that, before any field
    // is read.
    explicit Reading(const std::map<int, std::string>& values) : input(test::makePatch(values)) {
        image.fill(kUntouched);
        reader.skipHeader();
    }
    std::istringstream input;
    ParameterImage image{};
    test::RecordingSink sink;
    PatchReader reader{input, image, sink};
};

// Returns the failure that `read` throws, or nullopt if it ends normally. Other exception types
// pass through and fail the test in gtest.
std::optional<PatchFailure> failureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const PatchFailure& failure) {
        return failure;
    }
    return std::nullopt;
}

struct SwitchCase {
    std::string line;
    float stored;
};

class ReadSwitch : public testing::TestWithParam<SwitchCase> {};

// The word may stand anywhere in the line, so "isfalsely" stores 0. Anything without it stores 1,
// including "0", "FALSE" and an empty line.
TEST_P(ReadSwitch, StoresZeroOnlyForLowerCaseFalse) {
    Reading r({{1, GetParam().line}});
    r.reader.readSwitch(kIndex);
    EXPECT_EQ(r.image[kIndex], GetParam().stored) << '"' << GetParam().line << '"';
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadSwitch,
                         testing::Values(SwitchCase{"\t\t\tfalse", 0.0f}, SwitchCase{"false", 0.0f},
                                         SwitchCase{"isfalsely", 0.0f}, SwitchCase{"true", 1.0f},
                                         SwitchCase{"", 1.0f}, SwitchCase{"FALSE", 1.0f}, SwitchCase{"0", 1.0f},
                                         SwitchCase{"fals e", 1.0f}));

struct SteppedCase {
    float divisor;
    std::string line;
    std::uint32_t stored;
    bool diagnostic;
};

class ReadStepped : public testing::TestWithParam<SteppedCase> {};

// The stored value is (line + 0.1) / divisor in float: 8 with divisor 8 gives 8.1 / 8 = 1.0125. A
// result above 1 is therefore not enough for a diagnostic; 8 passes, while 9 is flagged and still
// stored as 1.1375. At -16777216 the 0.1 is lost to float precision, which leaves exactly
// -2097152.
TEST_P(ReadStepped, StoresUnclampedAndFlagsValuesThatDoNotComeBack) {
    const SteppedCase& c = GetParam();
    Reading r({{1, c.line}});
    r.reader.readStepped(kIndex, c.divisor);
    EXPECT_EQ(bitsOf(r.image[kIndex]), c.stored) << c.line << " / " << c.divisor;
    EXPECT_EQ(r.sink.seen.size(), c.diagnostic ? 1u : 0u) << c.line << " / " << c.divisor;
    if (c.diagnostic) {
        EXPECT_EQ(r.sink.seen.front().code, 2);
    }
}

// The floats nearest to 2.99, 30.99 and 1.99, given by their bits so that the expected quotients
// can be compared bit for bit.
const float k2_99 = std::bit_cast<float>(0x403F5C29u);
const float k30_99 = std::bit_cast<float>(0x41F7EB85u);
const float k1_99 = std::bit_cast<float>(0x3FFEB852u);

INSTANTIATE_TEST_SUITE_P(Lines, ReadStepped,
                         testing::Values(SteppedCase{8.0f, "8", 0x3F81999A, false},    // 1.0125
                                         SteppedCase{8.0f, "9", 0x3F91999A, true},     // 1.1375
                                         SteppedCase{8.0f, "-1", 0xBDE66666, true},    // -0.1125
                                         SteppedCase{8.0f, "0", 0x3C4CCCCD, false},    // 0.0125
                                         SteppedCase{k2_99, "2", 0x3F33CCA0, false},   // 0.70234
                                         SteppedCase{k2_99, "3", 0x3F84B583, true},    // 1.03679
                                         SteppedCase{k30_99, "30", 0x3F78A5E0, false}, // 0.97128
                                         SteppedCase{k1_99, "1", 0x3F0D81EE, false},   // 0.55276
                                         SteppedCase{k1_99, "2", 0x3F87134B, true},    // 1.05528
                                         SteppedCase{1.0f, "1", 0x3F8CCCCD, false},    // 1.1
                                         SteppedCase{1.0f, "2", 0x40066666, true},     // 2.1
                                         SteppedCase{8.0f, "-16777216", 0xCA000000, true}));  // -2097152

struct ClampedCase {
    int steps;
    std::string line;
    std::uint32_t stored;
    bool diagnostic;
};

class ReadClampedStep : public testing::TestWithParam<ClampedCase> {};

// Here the same (line + 0.1) / steps is limited to 0..1 before it is stored. The diagnostic
// depends on the integer and not on whether the limit took effect: 96 of 96 gives 96.1 / 96, which
// is cut to 1 silently, while 97 is flagged. At the lower end 0 stores 0.1 / 96 and not zero, and
// -1 is flagged and stores 0.
TEST_P(ReadClampedStep, ClampsToZeroToOneAndFlagsValuesOutside) {
    const ClampedCase& c = GetParam();
    Reading r({{1, c.line}});
    r.reader.readClampedStep(kIndex, c.steps);
    EXPECT_EQ(bitsOf(r.image[kIndex]), c.stored) << c.line << " in " << c.steps;
    EXPECT_EQ(r.sink.seen.size(), c.diagnostic ? 1u : 0u) << c.line << " in " << c.steps;
    if (c.diagnostic) {
        EXPECT_EQ(r.sink.seen.front().code, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadClampedStep,
                         testing::Values(ClampedCase{96, "96", 0x3F800000, false},
                                         ClampedCase{96, "97", 0x3F800000, true},
                                         ClampedCase{96, "-1", 0x00000000, true},
                                         ClampedCase{96, "0", 0x3A888889, false},   // 0.1 x 1/96
                                         ClampedCase{48, "48", 0x3F800000, false},
                                         ClampedCase{48, "47", 0x3F7B3333, false},  // 0.98125
                                         ClampedCase{48, "49", 0x3F800000, true}));

// readInt() and readFloatValue() return their value, while readFloat() and readChoice() store it
// in the image, so slot 5 is checked before the second store replaces the first.
TEST(PatchReader, ReadsIntegersAndNumbersAsTheyStand) {
    Reading r({{1, "-17"}, {2, "0.75"}, {3, "2.5e1"}, {4, "2"}});
    EXPECT_EQ(r.reader.readInt(), -17);
    r.reader.readFloat(kIndex);
    EXPECT_EQ(r.image[kIndex], 0.75f);
    EXPECT_EQ(r.reader.readFloatValue(), 25.0f);
    r.reader.readChoice(kIndex);
    // The bits are about 0.0616, which is 6.1 / 99: the mapped number is scaled before it is
    // stored, not kept as 6.
    EXPECT_EQ(bitsOf(r.image[kIndex]), 0x3D7C613Au);  // choice 2 is Murik's 6
}

struct FailureCase {
    const char* name;
    // Takes the reader as an argument because the table is built before any Reading exists.
    std::function<void(PatchReader&)> read;
    std::string line;
    std::string text;
};

class ReaderFailure : public testing::TestWithParam<FailureCase> {};

// The text names the parser that refused the line, stoi for integer fields and stof for float
// fields, and tells invalid from out of range. DiscardedStepped shows that index -1 does not spare
// a stepped field from being parsed.
TEST_P(ReaderFailure, EndsWithTheErrorText) {
    Reading r({{1, GetParam().line}});
    const auto failure = failureOf([&] { GetParam().read(r.reader); });
    // Must be an ASSERT: it leaves the test before the empty optional is dereferenced.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(std::string(failure->what()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReaderFailure,
    testing::Values(FailureCase{"Int", [](PatchReader& p) { p.readInt(); }, "abc", "invalid stoi argument"},
                    FailureCase{"IntTooLarge", [](PatchReader& p) { p.readInt(); }, "99999999999",
                                "stoi argument out of range"},
                    FailureCase{"Stepped", [](PatchReader& p) { p.readStepped(kIndex, 4.0f); }, "", "invalid stoi argument"},
                    FailureCase{"DiscardedStepped", [](PatchReader& p) { p.readStepped(-1, 1.0f); }, "x",
                                "invalid stoi argument"},
                    FailureCase{"Clamped", [](PatchReader& p) { p.readClampedStep(kIndex, 96); }, "q",
                                "invalid stoi argument"},
                    FailureCase{"Choice", [](PatchReader& p) { p.readChoice(kIndex); }, "-99999999999",
                                "stoi argument out of range"},
                    FailureCase{"Float", [](PatchReader& p) { p.readFloat(kIndex); }, "x", "invalid stof argument"},
                    FailureCase{"FloatTooLarge", [](PatchReader& p) { p.readFloat(kIndex); }, "1e999",
                                "stof argument out of range"},
                    FailureCase{"FloatValue", [](PatchReader& p) { p.readFloatValue(); }, "true",
                                "invalid stof argument"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// "x" would be an invalid float, so readFloat(-1) can pass only by not parsing it. The 5 with
// divisor 1 would be flagged if it were stored, and discarded it must leave the sink empty.
TEST(PatchReader, DiscardsWithoutStoringAndWithoutParsingFloats) {
    Reading r({{1, "x"}, {2, "false"}, {3, "5"}});
    r.reader.readFloat(-1);
    r.reader.readSwitch(-1);
    r.reader.readStepped(-1, 1.0f);
    for (const float value : r.image) ASSERT_EQ(value, kUntouched);
    EXPECT_TRUE(r.sink.seen.empty());
}

// Nine reads of different kinds come before the 808 in field 10. A kind that took no field, or
// two, would shift the rest, and readInt() would then meet another value or field() another
// number.
TEST(PatchReader, EveryKindConsumesExactlyOneField) {
    Reading r({{1, "x"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "0.5"}, {7, "0.6"}, {8, "6"}, {9, "7"},
               {10, "808"}});
    r.reader.readFloat(-1);
    r.reader.readSwitch(kIndex);
    r.reader.readSwitch(-1);
    r.reader.readStepped(kIndex, 4.0f);
    r.reader.readClampedStep(kIndex, 96);
    r.reader.readFloat(kIndex);
    r.reader.readFloatValue();
    r.reader.readChoice(kIndex);
    r.reader.readStepped(-1, 1.0f);
    EXPECT_EQ(r.reader.readInt(), 808);
    EXPECT_EQ(r.reader.field(), 10);
}

TEST(PatchReader, FailureNamesTheFieldAndTheLineOfItsValue) {
    // Fields 1 and 2 keep what makePatch() puts there, which has to parse as integers for the
    // failure to come from field 3.
    Reading r({{3, "oops"}});
    r.reader.readInt();
    r.reader.readInt();
    const auto failure = failureOf([&] { r.reader.readInt(); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->field(), 3);
    EXPECT_EQ(failure->line(), 15);
}

TEST(PatchReader, DiagnosticNamesCodeFieldLineAndValue) {
    Reading r({{2, " 9 steps"}});
    r.reader.readInt();
    r.reader.readStepped(kIndex, 8.0f);
    ASSERT_EQ(r.sink.seen.size(), 1u);
    EXPECT_EQ(r.sink.seen[0].code, 2);
    EXPECT_EQ(r.sink.seen[0].field, 2);
    EXPECT_EQ(r.sink.seen[0].line, 12);
    // The line is passed on whole, with its leading space and trailing word, although only the 9
    // was parsed.
    EXPECT_EQ(r.sink.seen[0].value, " 9 steps");
}

// Reads past the end see empty lines. A switch finds no "false" there and stores 1, a discarded
// float does not care, and the first field that has to be parsed fails. The reader is built by
// hand because Reading would supply a patch with content.
TEST(PatchReader, PastTheEndSwitchesStoreOneAndParsesFail) {
    std::istringstream empty("");
    ParameterImage image{};
    test::RecordingSink sink;
    PatchReader reader(empty, image, sink);
    reader.skipHeader();
    reader.readSwitch(kIndex);
    EXPECT_EQ(image[kIndex], 1.0f);
    reader.readFloat(-1);
    const auto failure = failureOf([&] { reader.readFloatValue(); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(std::string(failure->what()), "invalid stof argument");
    // a patch without a single line has no field or line to point at
    EXPECT_EQ(failure->field(), 0);
    EXPECT_EQ(failure->line(), 0);
    // reason() explains the failure in terms of the patch, while what() above keeps the parser's
    // text.
    EXPECT_EQ(failure->reason(), "the patch is empty");
}

}  // namespace
}  // namespace murik
