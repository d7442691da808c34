#pragma once
// The two numbering bridges between the rack-extension patch and Murik: the choice remap and the
// route target map with its two kind tables.

#include <cstdint>

#include "convert/parameter_image.h"

namespace murik {

inline constexpr int kRouteCount = 8;

// Patch choice 0 to 37 to Murik's number; every other value passes unchanged.
std::int32_t choiceRemap(std::int32_t patchValue);

// The stored choice: (remapped value + 0.1) x 1/99, unclamped.
float choiceParameter(std::int32_t patchValue);

// Patch route target to Murik's target. Targets 140 to 147 take their row from kind308 (0 to 4)
// and 150 to 157 from kind344 (0 or 1); a kind without a row, like every unmapped target, gives 0.
std::int32_t routeTarget(std::int64_t patchTarget, std::int64_t kind308, std::int64_t kind344);

// Rewrites parameter 441 + route from its own value and the kinds in parameters 308 and 344.
void remapRouteTarget(ParameterImage& image, int route);

}  // namespace murik
