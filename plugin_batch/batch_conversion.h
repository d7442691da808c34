#pragma once
// CONVERT over the dialog's list. Message boxes go through the current platform.

#include "batch/report_file.h"
#include "convert/parameter_image.h"
#include "plugin_batch/batch_state.h"

namespace murik {

// Converts every source in list order into the export folder, between "Started Converting" and
// "Finished Converting", in one run of the engine (batch/library_run.h) that takes none of a
// library run's steps; no preset of the run overwrites another (PresetNames). A failed file
// does not stop the run. Failed files and renamed presets are listed in one more box; a run
// with any of them or a value out of range leaves its report (batch/run_report.h) in the export
// folder, and a clean run removes an older one.
void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults);

// The report's date and time come from clock (tests fix it).
void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults, const Clock& clock);

}  // namespace murik
