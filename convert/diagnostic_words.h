#pragma once
// A value out of range in words for the person who reads the report: what the patch held and
// what the preset holds instead, as each reader kind stores it.

#include <string>

#include "convert/conversion.h"

namespace murik {

// Code 1, a clamped step: "512 is beyond 0 to 96: stored as 96, the top". Code 2, a stepped
// value kept as it is: "9 is beyond 0 to 8: stored as 9, past the top, as the patch has it".
// A value line that is not just its number shows as it stood: "\"97.5\" reads as 97, beyond ...".
std::string outOfRangeWords(const Diagnostic& diagnostic);

// The step the preset holds: for code 1 the nearest end of the range, for code 2 the number read.
int storedNumber(const Diagnostic& diagnostic);

}  // namespace murik
