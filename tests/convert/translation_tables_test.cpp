/*
 * Checks the numbers a preset receives for route sources and targets, at two levels. The first two
 * test classes run a whole conversion with a few fields set through convertFields and read one
 * parameter of the resulting image; the last calls remapRouteTarget on an image filled by hand,
 * where the other parameters can be checked as well. A number n is stored as (n + 0.1) divided by
 * its parameter's divisor, and reading multiplies back and drops the fraction, so the 0.1 keeps
 * rounding from losing a step.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>

#include "conversion_harness.h"
#include "convert/translation_tables.h"
#include "float_bits.h"

// The choice remap and the route target tables as a conversion applies them: a patch per table
// entry, and the value its preset holds. The bits are (Murik's number + 0.1) x 1/99 in single
// precision, worked out beside the format's table rather than by this converter.

namespace murik {
namespace {

using test::bitsOf;
using test::convertFields;

// Fields number the patch's entries and parameters index the preset's image, and no single offset
// leads from one to the other: field 345 lands in parameter 433, 88 further on, while field 370
// lands in parameter 308, 62 lower.
constexpr int kChoiceField = 345;      // the first route source
constexpr int kChoiceParameter = 433;
constexpr int kTargetField = 353;      // the first route target
constexpr int kTargetParameter = 441;
constexpr int kKind308Field = 370;
constexpr int kKind344Field = 411;

struct ChoiceCase {
    std::int32_t patch;
    std::uint32_t stored;
};

void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << "patch choice " << row.patch; }

class ChoiceInAPreset : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceInAPreset, StoresMuriksNumberForThePatchChoice) {
    const test::Converted converted = convertFields({{kChoiceField, std::to_string(GetParam().patch)}});
    ASSERT_TRUE(converted.result.converted());
    EXPECT_EQ(bitsOf(converted.image[kChoiceParameter]), GetParam().stored);
}

// Choice 2 becomes Murik 6, stored as 6.1 / 99 = 0.0616. The table covers choices 0 to 37; the
// rows 38, 40 and -1 show numbers outside it passing through, so choices 18 and 38 end up with the
// same bits. Even -1 is stored, as -0.9 / 99.
INSTANTIATE_TEST_SUITE_P(Choices, ChoiceInAPreset,
    testing::Values(ChoiceCase{0, 0x3A84655E},  // Murik 0
                    ChoiceCase{1, 0x3C360B61},  // Murik 1
                    ChoiceCase{2, 0x3D7C613A},  // Murik 6
                    ChoiceCase{3, 0x3DD0EFF8},  // Murik 10
                    ChoiceCase{4, 0x3DBC4022},  // Murik 9
                    ChoiceCase{5, 0x3D92E074},  // Murik 7
                    ChoiceCase{6, 0x3E7946DA},  // Murik 24
                    ChoiceCase{7, 0x3D53018D},  // Murik 5
                    ChoiceCase{8, 0x3D004232},  // Murik 3
                    ChoiceCase{9, 0x3CADC50A},  // Murik 2
                    ChoiceCase{10, 0x3E86FB59},  // Murik 26
                    ChoiceCase{11, 0x3E8C274E},  // Murik 27
                    ChoiceCase{12, 0x3F0E7B16},  // Murik 55
                    ChoiceCase{13, 0x3F094F20},  // Murik 53
                    ChoiceCase{14, 0x3ECF62C7},  // Murik 40
                    ChoiceCase{15, 0x3ED48EBD},  // Murik 41
                    ChoiceCase{16, 0x3ED9BAB2},  // Murik 42
                    ChoiceCase{17, 0x3EDEE6A8},  // Murik 43
                    ChoiceCase{18, 0x3EC50ADC},  // Murik 38
                    ChoiceCase{19, 0x3ECA36D1},  // Murik 39
                    ChoiceCase{20, 0x3EEE6A89},  // Murik 46
                    ChoiceCase{21, 0x3EF3967F},  // Murik 47
                    ChoiceCase{22, 0x3F018D30},  // Murik 50
                    ChoiceCase{23, 0x3F04232B},  // Murik 51
                    ChoiceCase{24, 0x3F06B925},  // Murik 52
                    ChoiceCase{25, 0x3E9BAB2F},  // Murik 30
                    ChoiceCase{26, 0x3EA0D725},  // Murik 31
                    ChoiceCase{27, 0x3EA6031A},  // Murik 32
                    ChoiceCase{28, 0x3EAB2F10},  // Murik 33
                    ChoiceCase{29, 0x3F111111},  // Murik 56
                    ChoiceCase{30, 0x3F13A70C},  // Murik 57
                    ChoiceCase{31, 0x3F163D06},  // Murik 58
                    ChoiceCase{32, 0x3EE4129E},  // Murik 44
                    ChoiceCase{33, 0x3EE93E93},  // Murik 45
                    ChoiceCase{34, 0x3EB05B05},  // Murik 34
                    ChoiceCase{35, 0x3EB586FB},  // Murik 35
                    ChoiceCase{36, 0x3EBAB2F0},  // Murik 36
                    ChoiceCase{37, 0x3EBFDEE6},  // Murik 37
                    ChoiceCase{38, 0x3EC50ADC},  // past the table: 38 unchanged
                    ChoiceCase{40, 0x3ECF62C7},  // 40 unchanged
                    ChoiceCase{-1, 0xBC14F209}));  // -1 unchanged

struct RouteCase {
    int patchTarget;
    int kind308;
    int kind344;
    // Not simply a base plus the target's place in its group: with kind 0, targets 151, 152 and
    // 157 give 179, 182 and 184, so a formula cannot stand in for the tables.
    int murikTarget;
};

void PrintTo(const RouteCase& row, std::ostream* out) {
    *out << "target " << row.patchTarget << " with kinds " << row.kind308 << ", " << row.kind344;
}

// The target Murik reads from a stored value: its step of 199.
int murikTargetOf(float stored) { return static_cast<int>(stored * 199.0f + 0.1f); }

class RouteTargetInAPreset : public testing::TestWithParam<RouteCase> {};

TEST_P(RouteTargetInAPreset, StoresMuriksTargetForThePatchTarget) {
    const RouteCase& c = GetParam();
    // The target's meaning depends on kinds from the same patch, so a row sets the three fields
    // together. With kind 1 in parameter 308, target 142 gives 150, while kind 0 gives 143.
    const test::Converted converted = convertFields({{kTargetField, std::to_string(c.patchTarget)},
                                                     {kKind308Field, std::to_string(c.kind308)},
                                                     {kKind344Field, std::to_string(c.kind344)}});
    ASSERT_TRUE(converted.result.converted());
    // Decoding first makes this test tolerate a last-bit difference: 0.3321608 x 199 + 0.1 is
    // about 66.2 and is cut to 66. The exact bits are checked by RemapRouteTarget below.
    EXPECT_EQ(murikTargetOf(converted.image[kTargetParameter]), c.murikTarget);
}

// Targets 140 to 147 by the kind in parameter 308, 150 to 157 by the kind in 344; a kind without
// a row, like every target outside the tables, gives 0.
INSTANTIATE_TEST_SUITE_P(KindTables, RouteTargetInAPreset,
    testing::Values(RouteCase{140, 0, 0, 141}, RouteCase{141, 0, 0, 142}, RouteCase{142, 0, 0, 143}, RouteCase{143, 0, 0, 144},
                    RouteCase{144, 0, 0, 145}, RouteCase{145, 0, 0, 146}, RouteCase{146, 0, 0, 147}, RouteCase{147, 0, 0, 0},
                    RouteCase{140, 1, 0, 148}, RouteCase{141, 1, 0, 149}, RouteCase{142, 1, 0, 150}, RouteCase{143, 1, 0, 151},
                    RouteCase{144, 1, 0, 152}, RouteCase{145, 1, 0, 153}, RouteCase{146, 1, 0, 154}, RouteCase{147, 1, 0, 155},
                    RouteCase{140, 2, 0, 156}, RouteCase{141, 2, 0, 157}, RouteCase{142, 2, 0, 158}, RouteCase{143, 2, 0, 159},
                    RouteCase{144, 2, 0, 160}, RouteCase{145, 2, 0, 161}, RouteCase{146, 2, 0, 162}, RouteCase{147, 2, 0, 0},
                    RouteCase{140, 3, 0, 163}, RouteCase{141, 3, 0, 164}, RouteCase{142, 3, 0, 165}, RouteCase{143, 3, 0, 166},
                    RouteCase{144, 3, 0, 167}, RouteCase{145, 3, 0, 168}, RouteCase{146, 3, 0, 169}, RouteCase{147, 3, 0, 170},
                    RouteCase{140, 4, 0, 171}, RouteCase{141, 4, 0, 172}, RouteCase{142, 4, 0, 173}, RouteCase{143, 4, 0, 174},
                    RouteCase{144, 4, 0, 175}, RouteCase{145, 4, 0, 0}, RouteCase{146, 4, 0, 0}, RouteCase{147, 4, 0, 0},
                    RouteCase{150, 0, 0, 178}, RouteCase{151, 0, 0, 179}, RouteCase{152, 0, 0, 182}, RouteCase{153, 0, 0, 183},
                    RouteCase{154, 0, 0, 0}, RouteCase{155, 0, 0, 185}, RouteCase{156, 0, 0, 186}, RouteCase{157, 0, 0, 184},
                    RouteCase{150, 0, 1, 187}, RouteCase{151, 0, 1, 188}, RouteCase{152, 0, 1, 189}, RouteCase{153, 0, 1, 190},
                    RouteCase{154, 0, 1, 191}, RouteCase{155, 0, 1, 192}, RouteCase{156, 0, 1, 193}, RouteCase{157, 0, 1, 0},
                    RouteCase{140, 5, 0, 0}, RouteCase{150, 0, 2, 0}));

// The rows mark the edges between ranges: 65 stays 65 but 66 becomes 67, while 160 takes number
// 66, and 139 still moves up by one to 140. Targets 148 and 149 go to 176 and 177, just past the
// numbers 141 to 175 that the tables for 140 to 147 give out.
INSTANTIATE_TEST_SUITE_P(Ranges, RouteTargetInAPreset,
    testing::Values(RouteCase{0, 0, 0, 0}, RouteCase{1, 0, 0, 1}, RouteCase{65, 0, 0, 65}, RouteCase{66, 0, 0, 67},
                    RouteCase{139, 0, 0, 140}, RouteCase{148, 0, 0, 176}, RouteCase{149, 0, 0, 177},
                    RouteCase{158, 0, 0, 0}, RouteCase{159, 0, 0, 0}, RouteCase{160, 0, 0, 66},
                    RouteCase{161, 0, 0, 0}, RouteCase{198, 0, 0, 0}));

// A target as readStepped stores it with divisor 199.
float storedTarget(int n) { return (static_cast<float>(n) + std::bit_cast<float>(0x3DCCCCCDu)) / 199.0f; }
// A kind as readStepped stores it with the given divisor.
float storedKind(int n, float divisor) { return (static_cast<float>(n) + std::bit_cast<float>(0x3DCCCCCDu)) / divisor; }

struct RemapCase {
    int patchTarget;
    int kind308;
    int kind344;
    std::uint32_t stored;
};

class RemapRouteTarget : public testing::TestWithParam<RemapCase> {};

TEST_P(RemapRouteTarget, RewritesOnlyItsOwnRouteTarget) {
    const RemapCase& c = GetParam();
    ParameterImage image;
    // A different value in each parameter lets the comparison at the end notice a write to another
    // one, even a swap.
    for (int i = 0; i < kParameterCount; ++i) image[i] = static_cast<float>(i) * 0.001f;
    // The divisors have to match those used to read the kinds back: 4 for parameter 308 and about
    // 1.99 for 344, so kind 1 is stored as 0.275 in the first and 0.553 in the second. With a
    // wrong divisor the remap could look up another row.
    image[308] = storedKind(c.kind308, 4.0f);
    image[344] = storedKind(c.kind344, std::bit_cast<float>(0x3FFEB852u));
    image[443] = storedTarget(c.patchTarget);
    ParameterImage expected = image;
    // Routes count from 0, so route 2 has its target in 443, two past the 441 of the first route.
    remapRouteTarget(image, 2);
    EXPECT_EQ(bitsOf(image[443]), c.stored) << c.patchTarget;
    // Putting the old target back after its own check leaves an image that must equal the copy
    // taken before the call, parameter by parameter.
    image[443] = expected[443];
    EXPECT_EQ(image, expected);
}

// Target 0 is not stored as 0 but as 0.1 / 199 = 0.0005025. Target -1 is stored as -0.9 / 199 and
// cut to 0 when read, while kind -2 comes back as -1.9 cut to -1, below the first row of the kind
// tables, and also gives target 0. In the row for target 100 both kinds are set and have no
// effect: it becomes 101.
INSTANTIATE_TEST_SUITE_P(Targets, RemapRouteTarget,
                         testing::Values(RemapCase{0, 0, 0, 0x3A03BB0C},     // target 0: 0.00050251256
                                         RemapCase{160, 0, 0, 0x3EAA10FB},   // 66: 0.3321608
                                         RemapCase{100, 4, 1, 0x3F020EEC},   // 101: 0.50804019
                                         RemapCase{148, 0, 0, 0x3F628A6C},   // 176: 0.88492465
                                         RemapCase{143, 2, 0, 0x3F4CABDE},   // 159
                                         RemapCase{143, 0, 0, 0x3F395FF8},   // 144
                                         RemapCase{154, 0, 1, 0x3F75D652},   // 191
                                         RemapCase{154, 1, 0, 0x3A03BB0C},   // 0
                                         RemapCase{-1, 0, 0, 0x3A03BB0C},    // read back as 0
                                         RemapCase{143, 5, 0, 0x3A03BB0C},   // kind without a row
                                         RemapCase{153, 0, 2, 0x3A03BB0C},   // kind without a row
                                         RemapCase{143, -2, 0, 0x3A03BB0C},  // kind read back as -1
                                         RemapCase{153, 0, -2, 0x3A03BB0C})); // kind read back as -1

}  // namespace
}  // namespace murik
