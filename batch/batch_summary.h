#pragma once
// The box a plug-in run shows after "Finished Converting" when a source failed or a preset was
// renamed: the run's counts, the failures and the renames, each list cut after 20 lines, and at
// the end where the run's report is.

#include <cstddef>
#include <string>
#include <vector>

#include "batch/run_conversion.h"

namespace murik {

// True when a source failed or was skipped, or a preset was renamed; values out of range alone
// are only in the report, their boxes having been shown already.
bool needsSummary(const std::vector<SourceOutcome>& outcomes);

// The counts (with the temporaries of ended runs that the run removed), the lists, then
// `reportLine` (where the report is, or why it could not be written).
std::string summaryText(const std::vector<SourceOutcome>& outcomes, const std::string& reportLine,
                        std::size_t temporariesRemoved = 0);

}  // namespace murik
