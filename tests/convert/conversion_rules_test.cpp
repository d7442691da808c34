#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "conversion_harness.h"
#include "float_bits.h"
#include "tests/support/patch_builder.h"

namespace murik {
namespace {

using test::bitsOf;
using test::convertFields;

// One conversion and one parameter to look at: fields holds just the lines that matter to the
// rule, and stored is the bit pattern expected there.
struct RuleCase {
    const char* name;
    std::map<int, std::string> fields;
    int parameter;
    std::uint32_t stored;
};

class DerivedValue : public testing::TestWithParam<RuleCase> {};

TEST_P(DerivedValue, IsStoredBitForBit) {
    const RuleCase& c = GetParam();
    const test::Converted converted = convertFields(c.fields);
    // A fatal check, so that no image is compared after a failed conversion. The text after << is
    // evaluated only when the check fails, which is when failure holds a value.
    ASSERT_TRUE(converted.result.converted()) << converted.result.failure->text;
    EXPECT_EQ(bitsOf(converted.image[c.parameter]), c.stored)
        << "parameter " << c.parameter << " holds " << converted.image[c.parameter];
}

// Stepped values are stored as (step + 0.1) / divisor. GroupIndexBlock1 has selector 3, whose
// group starts at 47, and entry 0 is field 7, so entry 3 is field 10: (47 + 2 + 0.1) / 346.
// GroupIndexSumBeyond32Bits adds 334 to 2147483647 and must stay positive, near 6206600, which a
// wrapped 32-bit sum would not give. ReversedFromOne is (3 - 1 + 0.1) / 4. A switch line without
// false counts as true, so "on", "1", "yes" and an empty line choose the step.
INSTANTIATE_TEST_SUITE_P(
    Rules, DerivedValue,
    testing::Values(
        // group index: (entry[selector] + group start[selector] + 0.1) x 1/346
        RuleCase{"GroupIndexBlock1", {{6, "3"}, {10, "2"}}, 263, 0x3E115034},  // 49: 0.1419075
        RuleCase{"GroupIndexLastGroup", {{52, "23"}, {76, "11"}}, 271, 0x3F7F5588},
        RuleCase{"GroupIndexBlock4", {{144, "0"}, {145, "0"}}, 287, 0x39978740},
        RuleCase{"GroupIndexNegativeEntry", {{98, "0"}, {99, "-5"}}, 279, 0xBC68071A},
        RuleCase{"GroupIndexSumBeyond32Bits", {{6, "23"}, {30, "2147483647"}}, 263, 0x4ABD6911},
        RuleCase{"GroupIndexOtherEntriesIgnored", {{6, "3"}, {10, "2"}, {9, "77"}, {11, "-8"}}, 263, 0x3E115034},
        // parameter 295: 1 is taken as 2
        RuleCase{"OneAsTwoFromOne", {{187, "1"}}, 295, 0x3F866666},  // 1.05
        RuleCase{"OneAsTwoFromTwo", {{187, "2"}}, 295, 0x3F866666},
        RuleCase{"OneAsTwoFromZero", {{187, "0"}}, 295, 0x3D4CCCCD},  // 0.05
        RuleCase{"OneAsTwoFromFive", {{187, "5"}}, 295, 0x40233333},  // 2.55
        // parameter 296: 0 to 3 reversed, everything else as 3
        RuleCase{"ReversedFromZero", {{188, "0"}}, 296, 0x3F466666},  // 0.775
        RuleCase{"ReversedFromOne", {{188, "1"}}, 296, 0x3F066666},   // 0.525
        RuleCase{"ReversedFromThree", {{188, "3"}}, 296, 0x3CCCCCCD},  // 0.025
        RuleCase{"ReversedFromSeven", {{188, "7"}}, 296, 0x3CCCCCCD},
        RuleCase{"ReversedFromMinusOne", {{188, "-1"}}, 296, 0x3CCCCCCD},
        RuleCase{"ThirtySecondsOf298", {{191, "5"}}, 298, 0x3E233333},  // 0.159375
        RuleCase{"PlusOneOf299", {{192, "0"}}, 299, 0x3D162FCA},         // 0.0366667
        RuleCase{"PlusOneOf299AtTheTop", {{192, "2147483647"}}, 299, 0x4C888889},
        // parameter 364: the free number when switch 363 reads false, else the step
        RuleCase{"FreeValueWhenFalse", {{249, "false"}, {250, "0.3"}, {251, "4"}}, 364, 0x3E99999A},
        RuleCase{"StepValueOtherwise", {{249, "true"}, {250, "0.3"}, {251, "4"}}, 364, 0x3E8BF259},  // 0.27333334
        // parameters 108 to 112 and 115 to 119: five floats or five steps, by switches 419 and 420
        RuleCase{"FirstFiveFloatsWhenFalse", {{309, "false"}, {310, "0.77"}}, 108, 0x3F451EB8},
        RuleCase{"FifthFloatWhenFalse", {{309, "false"}, {314, "0.4"}}, 112, 0x3ECCCCCD},
        RuleCase{"StepsOf29Unclamped", {{309, "on"}, {315, "29"}}, 108, 0x3F8070FE},  // 1.0034482
        RuleCase{"SecondStepOf29", {{309, "on"}, {316, "1"}}, 109, 0x3D1B5D93},
        RuleCase{"FloatAmongTheSteps", {{309, "on"}, {317, "0.77"}}, 110, 0x3F451EB8},
        RuleCase{"StepOf60", {{309, "on"}, {318, "30"}}, 111, 0x3F006D3B},
        RuleCase{"LastStepOf29", {{309, "on"}, {319, "2"}}, 112, 0x3D944DAE},
        RuleCase{"SecondGroupWhenFalse", {{322, "false"}, {323, "0.4"}, {328, "29"}}, 115, 0x3ECCCCCD},
        RuleCase{"SecondGroupOtherwise", {{322, "1"}, {323, "0.4"}, {328, "29"}}, 115, 0x3F8070FE},
        RuleCase{"SecondGroupStepOf60", {{322, "1"}, {331, "30"}}, 118, 0x3F006D3B},
        // parameters 122 and 124: the float before the switch, or the step of 33
        RuleCase{"FloatBeforeFalseSwitch", {{337, "0.4"}, {338, "3"}, {339, "false"}}, 122, 0x3ECCCCCD},
        RuleCase{"StepOf33Otherwise", {{337, "0.4"}, {338, "3"}, {339, "yes"}}, 122, 0x3DC0634C},
        RuleCase{"SecondFloatBeforeFalseSwitch", {{342, "0.4"}, {343, "3"}, {344, "false"}}, 124, 0x3ECCCCCD},
        RuleCase{"SecondStepOf33Otherwise", {{342, "0.4"}, {343, "3"}, {344, ""}}, 124, 0x3DC0634C},
        RuleCase{"Parameter352IsAlwaysOne", {{418, "false"}}, 352, 0x3F800000},
        RuleCase{"Switch353StillReads", {{418, "false"}}, 353, 0x00000000},
        // choices and routes
        RuleCase{"ChoiceOf302", {{195, "2"}}, 302, 0x3D7C613A},
        RuleCase{"RouteSourceChoice", {{345, "40"}}, 433, 0x3ECF62C7},
        RuleCase{"RouteTargetWithKind308", {{353, "143"}, {370, "2"}}, 441, 0x3F4CABDE},  // 159
        RuleCase{"RouteTargetWithKind344", {{360, "154"}, {411, "1"}}, 448, 0x3F75D652},  // 191
        RuleCase{"RouteTargetPlusOne", {{355, "100"}}, 443, 0x3F020EEC},                   // 101
        RuleCase{"RouteTargetKindWithoutRow", {{353, "143"}, {370, "5"}}, 441, 0x3A03BB0C},  // 0
        RuleCase{"RouteAmountUntranslated", {{361, "0.4"}}, 449, 0x3ECCCCCD},
        // plain fields at the edges of their runs
        RuleCase{"FirstOfTheLastRun", {{430, "0.4"}}, 500, 0x3ECCCCCD},
        RuleCase{"LastField", {{493, "0.77"}}, 563, 0x3F451EB8},
        RuleCase{"SteppedByTwoPointNineNine", {{190, "2"}}, 497, 0x3F33CCA0},
        RuleCase{"BlockRowQ", {{85, "0.77"}}, 29, 0x3F451EB8},
        RuleCase{"FloatsUnscaledUnclamped", {{232, "-2.5"}}, 1, 0xC0200000}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(Conversion, ReadsEveryFieldEvenWhenItsCandidateIsNotTaken) {
    const test::Converted converted = convertFields({{249, "true"}, {250, "x"}});
    ASSERT_FALSE(converted.result.converted());
    EXPECT_EQ(converted.result.failure->text, "invalid stof argument");
    EXPECT_EQ(converted.result.failure->field, 250);
    EXPECT_EQ(converted.result.failure->line, 756);
}

TEST(Conversion, DiscardedFieldsChangeNoParameter) {
    const test::Converted plain = convertFields({});
    // Fields 372, 373, 374 and 413 hold lines that would fail as numbers, 1e999 because it is
    // beyond a float, so the conversion succeeds only if they are not parsed. Field 231 gets a
    // whole number because it is still parsed, as the next test shows.
    const test::Converted discarded =
        convertFields({{231, "7"}, {372, "junk"}, {373, ""}, {374, "1e999"}, {413, "?"}, {429, "false"}});
    ASSERT_TRUE(discarded.result.converted());
    EXPECT_EQ(discarded.image, plain.image);
    EXPECT_TRUE(discarded.diagnostics.empty());
}

TEST(Conversion, DiscardedSteppedFieldMustStillHoldAnInteger) {
    const test::Converted converted = convertFields({{231, "x"}});
    ASSERT_FALSE(converted.result.converted());
    EXPECT_EQ(converted.result.failure->text, "invalid stoi argument");
    EXPECT_EQ(converted.result.failure->field, 231);
}

TEST(Conversion, ParametersOutsideTheMapAndTextsKeepTheirDefaults) {
    const test::Converted converted = convertFields({});
    // Collects the parameters a conversion may write: the ranges of the field map, plus 128 to 207
    // for the folder text and 210 to 237 for the name text. What is left over, such as 0, 126 and
    // 293, must still hold the sentinel.
    std::set<int> written;
    for (const auto& [first, last] : {std::pair{1, 125}, {128, 207}, {210, 237}, {256, 291}, {295, 306},
                                      {308, 424}, {433, 456}, {497, 497}, {500, 563}})
        for (int p = first; p <= last; ++p) written.insert(p);
    for (int p = 0; p < kParameterCount; ++p) {
        if (!written.contains(p)) {
            EXPECT_EQ(converted.image[p], test::kDefaultValue) << "parameter " << p;
        }
    }
}

TEST(Conversion, AValidPatchShowsNoDiagnosticAndLinesAfterItChangeNothing) {
    const std::string patch = test::makePatch({{5, "false"}, {300, "0.5"}});
    const test::Converted exact = test::convertText(patch);
    // An added line such as x would fail as a number, so reading must end with the patch's own
    // last line.
    const test::Converted longer = test::convertText(patch + "more\n1e999\nx\n");
    ASSERT_TRUE(exact.result.converted());
    EXPECT_TRUE(exact.diagnostics.empty());
    EXPECT_EQ(longer.image, exact.image);
}

TEST(Conversion, DiagnosticsDoNotStopTheConversionAndSayWhere) {
    // Field 36 is clamped to its range 0 to 96 and reports code 1; field 193 keeps its value and
    // reports code 2. Diagnostics arrive in field order, and field 493, the last one, still
    // reaches parameter 563.
    const test::Converted converted = convertFields({{36, "97"}, {193, "9"}, {252, "-3"}, {493, "0.5"}});
    ASSERT_TRUE(converted.result.converted());
    ASSERT_EQ(converted.diagnostics.size(), 3u);
    EXPECT_EQ(converted.diagnostics[0].code, 1);
    EXPECT_EQ(converted.diagnostics[0].field, 36);
    EXPECT_EQ(converted.diagnostics[0].line, 114);
    EXPECT_EQ(converted.diagnostics[0].value, "97");
    EXPECT_EQ(converted.diagnostics[1].code, 2);
    EXPECT_EQ(converted.diagnostics[1].field, 193);
    EXPECT_EQ(converted.diagnostics[1].line, 585);
    EXPECT_EQ(converted.diagnostics[2].code, 1);
    EXPECT_EQ(converted.diagnostics[2].field, 252);
    EXPECT_EQ(converted.image[563], 0.5f);
}

struct SelectorCase {
    int field;
    std::string value;
    std::string text;
};

class GroupSelector : public testing::TestWithParam<SelectorCase> {};

// The selector picks both the entry and the group start, so a value outside 0 to 23 has nothing to
// look up and ends the conversion at the selector's own field and line.
TEST_P(GroupSelector, OutsideItsTableFailsAtTheSelector) {
    const SelectorCase& c = GetParam();
    const test::Converted converted = convertFields({{c.field, c.value}});
    ASSERT_FALSE(converted.result.converted());
    EXPECT_EQ(converted.result.failure->text, c.text);
    EXPECT_EQ(converted.result.failure->field, c.field);
    EXPECT_EQ(converted.result.failure->line, 3 * c.field + 6);
}

// The selectors are fields 6, 52, 98 and 144. 24 and -1 lie just past either end; 2147483647 and
// -2147483648 are the limits of a 32-bit int, so they still parse and must be caught by the range
// check, not by stoi.
INSTANTIATE_TEST_SUITE_P(Selectors, GroupSelector,
                         testing::Values(SelectorCase{6, "24", "group selector 24 outside 0 to 23"},
                                         SelectorCase{52, "-1", "group selector -1 outside 0 to 23"},
                                         SelectorCase{98, "2147483647", "group selector 2147483647 outside 0 to 23"},
                                         SelectorCase{144, "-2147483648",
                                                      "group selector -2147483648 outside 0 to 23"}));

}  // namespace
}  // namespace murik
