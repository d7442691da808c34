#pragma once
// murik-convert's run over every source the command line found: one run of the engine
// (batch/library_run.h) into options.outputFolder, told to `listener`.

#include <vector>

#include "batch/library_run.h"
#include "batch/library_scan.h"
#include "batch/run_conversion.h"
#include "cli/options.h"

namespace murik::cli {

// The presets whose patch is gone are looked for below the folders among options.paths.
std::vector<SourceOutcome> runSources(const std::vector<LibrarySource>& sources, const Options& options,
                                      LibraryRunListener& listener);

}  // namespace murik::cli
