#pragma once
// SET ORIGINAL FILE: the open-file dialog, through the current platform, and the source list
// it leaves.

#include "plugin_batch/batch_state.h"

namespace murik {

// Runs the open-file dialog and rebuilds the source list and its text from the answer.
void selectSourceFiles(BatchState& batch);

}  // namespace murik
