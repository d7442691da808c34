#pragma once
// Reading all 493 fields of a patch into the working image.

#include "convert/parameter_image.h"
#include "convert/patch_reader.h"

namespace murik {

// Walks the field map once, from field 1 to 493, storing and deriving as it says. Throws
// PatchFailure at the first field that cannot be read or whose group selector lies outside
// 0 to 23.
void readFields(PatchReader& reader, ParameterImage& image);

}  // namespace murik
