#pragma once
// SET EXPORT FOLDER: the folder browser, through the current platform, and a folder dropped on
// the export display.

#include <string>

#include "plugin_batch/batch_state.h"

namespace murik {

// Runs the folder browser on the current export folder; a chosen folder becomes the export folder.
void selectExportFolder(BatchState& batch);

// A folder dropped on the export display, taken as the folder browser's answer would be.
void chooseDroppedFolder(BatchState& batch, const std::string& folder);

}  // namespace murik
