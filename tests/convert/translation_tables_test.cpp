#include <gtest/gtest.h>

#include <cstdint>

#include "convert/translation_tables.h"
#include "float_bits.h"

namespace murik {
namespace {

using test::bitsOf;

struct ChoiceCase {
    std::int32_t patch;
    std::uint32_t stored;
};

class ChoiceParameter : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceParameter, StoresTheRemappedChoice) {
    EXPECT_EQ(bitsOf(choiceParameter(GetParam().patch)), GetParam().stored) << GetParam().patch;
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceParameter,
                         testing::Values(ChoiceCase{2, 0x3D7C613A},     // Murik 6: 0.06161616
                                         ChoiceCase{0, 0x3A84655E},     // 0.0010101011
                                         ChoiceCase{37, 0x3EBFDEE6},    // 0.37474746
                                         ChoiceCase{40, 0x3ECF62C7},    // unchanged: 0.40505049
                                         ChoiceCase{-1, 0xBC14F209}));  // unchanged: -0.0090909088

TEST(ChoiceRemap, TranslatesTheWholeTableAndPassesTheRest) {
    const std::int32_t murik[38] = {0,  1,  6,  10, 9,  7,  24, 5,  3,  2,  26, 27, 55, 53, 40, 41, 42, 43, 38,
                                    39, 46, 47, 50, 51, 52, 30, 31, 32, 33, 56, 57, 58, 44, 45, 34, 35, 36, 37};
    for (std::int32_t patch = 0; patch < 38; ++patch) EXPECT_EQ(choiceRemap(patch), murik[patch]) << patch;
    EXPECT_EQ(choiceRemap(38), 38);
    EXPECT_EQ(choiceRemap(-5), -5);
    EXPECT_EQ(choiceRemap(INT32_MAX), INT32_MAX);
}

struct TargetCase {
    std::int64_t patch;
    std::int64_t kind308;
    std::int64_t kind344;
    std::int32_t murik;
};

class RouteTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(RouteTarget, MapsPatchTargetToMurikTarget) {
    const TargetCase& c = GetParam();
    EXPECT_EQ(routeTarget(c.patch, c.kind308, c.kind344), c.murik)
        << c.patch << " with kinds " << c.kind308 << ", " << c.kind344;
}

INSTANTIATE_TEST_SUITE_P(Targets, RouteTarget,
                         testing::Values(TargetCase{0, 0, 0, 0}, TargetCase{1, 0, 0, 1}, TargetCase{65, 0, 0, 65},
                                         TargetCase{66, 0, 0, 67}, TargetCase{100, 3, 1, 101},
                                         TargetCase{139, 0, 0, 140}, TargetCase{140, 1, 0, 148},
                                         TargetCase{143, 2, 0, 159}, TargetCase{143, 0, 0, 144},
                                         TargetCase{147, 0, 0, 0}, TargetCase{147, 3, 0, 170},
                                         TargetCase{145, 4, 0, 0}, TargetCase{148, 0, 0, 176},
                                         TargetCase{149, 0, 0, 177}, TargetCase{150, 0, 0, 178},
                                         TargetCase{154, 0, 0, 0}, TargetCase{154, 0, 1, 191},
                                         TargetCase{157, 0, 0, 184}, TargetCase{157, 0, 1, 0},
                                         TargetCase{158, 0, 0, 0}, TargetCase{159, 0, 0, 0},
                                         TargetCase{160, 0, 0, 66}, TargetCase{161, 0, 0, 0},
                                         TargetCase{-1, 0, 0, 0}, TargetCase{5000000000, 0, 0, 0},
                                         // kinds without a row map the target to 0
                                         TargetCase{140, 5, 0, 0}, TargetCase{140, -1, 0, 0},
                                         TargetCase{150, 0, 2, 0}, TargetCase{150, 0, -1, 0},
                                         TargetCase{100, 9, 9, 101}));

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
    for (int i = 0; i < kParameterCount; ++i) image[i] = static_cast<float>(i) * 0.001f;
    image[308] = storedKind(c.kind308, 4.0f);
    image[344] = storedKind(c.kind344, std::bit_cast<float>(0x3FFEB852u));
    image[443] = storedTarget(c.patchTarget);
    ParameterImage expected = image;
    remapRouteTarget(image, 2);
    EXPECT_EQ(bitsOf(image[443]), c.stored) << c.patchTarget;
    image[443] = expected[443];
    EXPECT_EQ(image, expected);
}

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
                                         RemapCase{153, 0, 2, 0x3A03BB0C})); // kind without a row

}  // namespace
}  // namespace murik
