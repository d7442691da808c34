#pragma once
// The values that the field map derives rather than reads.

#include <cstdint>

#include "convert/field_map.h"

namespace murik {

inline constexpr int kGroupCount = 24;  // selectors 0 to 23 index the group start table

// (entry + group start[selector] + 0.1) x 1/346; the selector must lie in 0 to 23.
float groupParameter(std::int32_t selector, std::int32_t entry);

// The float that a readInt field stores: (m + 0.1) x factor, m derived from n by the rule.
float integerParameter(IntegerRule rule, float factor, std::int32_t n);

}  // namespace murik
