#pragma once
// The box a plug-in run shows after "Finished Converting" when a source failed or a preset was
// renamed: the run's counts, the failures and the renames, each list cut after 20 lines, and at
// the end where the run's report is.

#include <cstddef>
#include <string>
#include <vector>

#include "batch/run_conversion.h"
#include "batch/run_notes.h"

namespace murik {

// True when a source failed or was skipped, a preset was renamed, or the notes tell anything;
// values out of range alone are only in the report, their boxes having been shown already.
bool needsSummary(const std::vector<SourceOutcome>& outcomes, const RunNotes& notes = {});

// The counts (with what the notes count), the records that could not be read, the lists, then
// `reportLine` (where the report is, or why it could not be written).
std::string summaryText(const std::vector<SourceOutcome>& outcomes, const std::string& reportLine,
                        const RunNotes& notes = {});

}  // namespace murik
