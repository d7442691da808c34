#pragma once
// The box a plug-in run shows after "Finished Converting" when a source failed or a preset was
// renamed: each list cut after 20 lines, and at the end where the run's report is.

#include <string>
#include <vector>

#include "convert/run_conversion.h"

namespace murik {

// True when a source failed or a preset was renamed; values out of range alone are only in the
// report, their boxes having been shown already.
bool needsSummary(const std::vector<SourceOutcome>& outcomes);

// The lists, then `reportLine` (where the report is, or why it could not be written).
std::string summaryText(const std::vector<SourceOutcome>& outcomes, const std::string& reportLine);

// `text`, then a paragraph saying that the run removed `count` temporaries of ended runs (none
// when it removed none).
std::string withRemovedTemporaries(const std::string& text, std::size_t count);

}  // namespace murik
