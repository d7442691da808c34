#pragma once
// The editor's three user operations: choose the sources, choose the export folder, convert.
// Dialogs and message boxes go through the current platform.

#include <string>

#include "convert/batch_state.h"
#include "convert/parameter_image.h"

namespace murik {

// Runs the open-file dialog and rebuilds the source list and its text from the answer.
void selectSourceFiles(BatchState& batch);

// Runs the folder browser on the current export folder; a chosen folder becomes the export folder.
void selectExportFolder(BatchState& batch);

// Converts every source in list order into the export folder, between "Started Converting" and
// "Finished Converting"; a failed file does not stop the run and is listed in one more box.
void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults);

}  // namespace murik
