#pragma once
// The report file of a plug-in run in its export folder (run_report.h says what it holds).

#include <functional>
#include <string>
#include <vector>

#include "convert/run_conversion.h"
#include "platform/clock.h"

namespace murik {

// The report's date and time come from here (tests fix it).
using Clock = std::function<platform::LocalTime()>;

struct ReportOutcome {
    std::string summaryLine;  // where the report is, or why it is not there; empty after a clean run
    bool failed = false;
};

// Writes the report of a run that needs one; a clean run removes an older one instead, which
// would describe presets since replaced.
ReportOutcome settleReport(const std::string& folder, const std::vector<SourceOutcome>& outcomes, const Clock& clock);

}  // namespace murik
