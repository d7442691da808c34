#pragma once
// What the editor reads and runs of the plug-in that owns it; the plug-in outlives the editor.

#include "convert/parameter_image.h"
#include "plugin_batch/batch_state.h"

namespace murik {

struct EditorModel {
    BatchState& batch;               // the two texts shown, and what the buttons choose
    ParameterImage& working;         // the conversion's own image
    const ParameterImage& defaults;  // copied over the working image before each file
};

}  // namespace murik
