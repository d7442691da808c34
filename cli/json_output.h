#pragma once
// The --json report: one document for the whole batch, files in the order converted, then the
// run's counts under the words of its totals line, and where its reports are.

#include <ostream>
#include <vector>

#include "batch/report_file.h"
#include "batch/run_conversion.h"
#include "batch/run_counts.h"
#include "batch/run_notes.h"

namespace murik::cli {

// Under --check a file that would convert has the status "checked", and so has the count. The
// notes give the presets whose patch is gone ("orphans") and the records that could not be read.
void printJsonReport(std::ostream& out, const std::vector<SourceOutcome>& files, const RunCounts& counts,
                     const std::vector<ReportOutcome>& reports, bool check, const RunNotes& notes = {});

}  // namespace murik::cli
