#pragma once
// The editor's three user operations: choose the sources, choose the export folder, convert.
// Dialogs and message boxes go through the current platform.

#include <string>

#include "batch/batch_state.h"
#include "batch/report_file.h"
#include "convert/parameter_image.h"

namespace murik {

// Runs the open-file dialog and rebuilds the source list and its text from the answer.
void selectSourceFiles(BatchState& batch);

// Runs the folder browser on the current export folder; a chosen folder becomes the export folder.
void selectExportFolder(BatchState& batch);

// A folder dropped on the export display, taken as the folder browser's answer would be.
void chooseDroppedFolder(BatchState& batch, const std::string& folder);

// Converts every source in list order into the export folder, between "Started Converting" and
// "Finished Converting"; no preset of the run overwrites another (PresetNames). A failed file
// does not stop the run. Failed files and renamed presets are listed in one more box; a run
// with any of them or a value out of range leaves its report (run_report.h) in the export
// folder, and a clean run removes an older one.
void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults);

// The report's date and time come from clock (tests fix it).
void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults, const Clock& clock);

}  // namespace murik
