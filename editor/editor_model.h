#pragma once
// What the editor reads and runs of the plug-in that owns it; the plug-in outlives the editor.

#include "batch/batch_state.h"
#include "convert/parameter_image.h"

namespace murik {

struct EditorModel {
    BatchState& batch;               // the two texts shown, and what the buttons choose
    ParameterImage& working;         // the conversion's own image
    const ParameterImage& defaults;  // copied over the working image before each file
};

}  // namespace murik
