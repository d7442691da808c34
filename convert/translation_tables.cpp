/*
 * Turns the patch's numbers for choices and route targets into Murik's. A choice goes through one
 * flat table and comes out as a float ready to store. A route target is decoded from its image
 * slot, mapped by range, and written back to that slot; two of the ranges pick a table row by the
 * kinds in parameters 308 and 344, so both must be final before a route is remapped.
 */
#include "convert/translation_tables.h"

#include <array>
#include <cstddef>

#include "convert/single_precision.h"

namespace murik {
namespace {

// patch value:                              0   1  2   3  4  5   6  7  8  9
constexpr std::array<std::int32_t, 38> kChoiceRemap = {0,  1,  6,  10, 9,  7,  24, 5,  3,  2,
                                                       26, 27, 55, 53, 40, 41, 42, 43, 38, 39,
                                                       46, 47, 50, 51, 52, 30, 31, 32, 33, 56,
                                                       57, 58, 44, 45, 34, 35, 36, 37};

using KindRow = std::array<std::int32_t, 8>;

// Row by kind of parameter 308, column n - 140; 0 maps the target to 0.
constexpr std::array<KindRow, 5> kKindTargets308 = {{
    {141, 142, 143, 144, 145, 146, 147, 0},
    {148, 149, 150, 151, 152, 153, 154, 155},
    {156, 157, 158, 159, 160, 161, 162, 0},
    {163, 164, 165, 166, 167, 168, 169, 170},
    {171, 172, 173, 174, 175, 0, 0, 0},
}};

// Row by kind of parameter 344, column n - 150.
constexpr std::array<KindRow, 2> kKindTargets344 = {{
    {178, 179, 182, 183, 0, 185, 186, 184},
    {187, 188, 189, 190, 191, 192, 193, 0},
}};

constexpr float kOneIn99 = fromBits(0x3C257EB5u);
constexpr float kOneIn199 = fromBits(0x3BA4A9CFu);
constexpr float kRouteTargetDivisor = 199.0f;
constexpr float kKind308Divisor = 4.0f;
constexpr float kKind344Divisor = fromBits(0x3FFEB852u);  // 1.99

constexpr int kRouteTargetParameter = 441;
constexpr int kKind308Parameter = 308;
constexpr int kKind344Parameter = 344;

template <std::size_t Kinds>
std::int32_t kindTarget(const std::array<KindRow, Kinds>& table, std::int64_t kind, std::int64_t column) {
    // Only the row is checked here; the column must be 0 to 7, which routeTarget's two ranges
    // guarantee.
    if (kind < 0 || kind >= static_cast<std::int64_t>(Kinds)) return 0;
    return table[static_cast<std::size_t>(kind)][static_cast<std::size_t>(column)];
}

// Reads back the integer that a stepped value with this divisor was stored from.
std::int64_t readBack(float value, float divisor) { return truncated(value * divisor + kTenth); }

}  // namespace

std::int32_t choiceRemap(std::int32_t patchValue) {
    if (patchValue < 0 || patchValue >= static_cast<std::int32_t>(kChoiceRemap.size())) return patchValue;
    return kChoiceRemap[static_cast<std::size_t>(patchValue)];
}

// Choice 3 becomes 10 and is stored as 10.1 / 99, about 0.1020.
float choiceParameter(std::int32_t patchValue) {
    return (static_cast<float>(choiceRemap(patchValue)) + kTenth) * kOneIn99;
}

std::int32_t routeTarget(std::int64_t patchTarget, std::int64_t kind308, std::int64_t kind344) {
    const std::int64_t n = patchTarget;
    if (n >= 1 && n <= 65) return static_cast<std::int32_t>(n);
    // The shift by one leaves out 66, which only patch target 160 reaches.
    if (n >= 66 && n <= 139) return static_cast<std::int32_t>(n + 1);
    if (n >= 140 && n <= 147) return kindTarget(kKindTargets308, kind308, n - 140);
    if (n == 148) return 176;
    if (n == 149) return 177;
    if (n >= 150 && n <= 157) return kindTarget(kKindTargets344, kind344, n - 150);
    if (n == 160) return 66;
    return 0;
}

// The slot is both input and output, so a second call would map the result again: 66 becomes 67,
// then 68.
void remapRouteTarget(ParameterImage& image, int route) {
    float& target = image[static_cast<std::size_t>(kRouteTargetParameter + route)];
    // With target 142 and 0.25 in parameter 308, the kind reads back as 0.25 x 4 + 0.1 = 1.1, cut
    // to 1; row 1, column 2 gives 150.
    const std::int32_t mapped =
        routeTarget(readBack(target, kRouteTargetDivisor), readBack(image[kKind308Parameter], kKind308Divisor),
                    readBack(image[kKind344Parameter], kKind344Divisor));
    target = (static_cast<float>(mapped) + kTenth) * kOneIn199;
}

}  // namespace murik
