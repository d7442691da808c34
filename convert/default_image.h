#pragma once
// The target synthesizer's default patch: the image every conversion starts from.

#include "convert/parameter_image.h"

namespace murik {

// All 1024 values of the default patch; parameters not in its table are 0.0.
ParameterImage makeDefaultImage();

}  // namespace murik
