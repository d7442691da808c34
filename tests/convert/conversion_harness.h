#pragma once
// Running whole conversions of in-memory test patches.

#include <map>
#include <string>
#include <vector>

#include "convert/conversion.h"

namespace murik::test {

// Every default parameter holds this, so whatever a conversion leaves untouched shows.
inline constexpr float kDefaultValue = 0.375f;

ParameterImage sentinelDefaults();

struct Converted {
    ParameterImage image{};
    ConversionResult result;
    std::vector<Diagnostic> diagnostics;
};

// Converts the text as a check run (nothing is written) into folder "out" and name "Patch".
Converted convertText(const std::string& patch);

// The same for a patch made from field values.
Converted convertFields(const std::map<int, std::string>& values);

}  // namespace murik::test
