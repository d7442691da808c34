#pragma once
// The report file of a run in its export folder (run_report.h says what it holds), written as
// a preset is: whole or not at all, an older one replaced only once the new one is complete.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/run_conversion.h"
#include "batch/run_notes.h"
#include "platform/clock.h"
#include "platform/problem.h"

namespace murik {

// The report's date and time come from here (tests fix it).
using Clock = std::function<platform::LocalTime()>;

struct ReportOutcome {
    std::string summaryLine;  // where the report is, or why it is not there; empty after a clean run
    bool failed = false;      // a report was needed and could not be written; the presets stay
    std::string path{};       // the report written, or that could not be; empty after a clean run
    std::optional<Problem> problem{};  // why it could not be written, or why it is kept
    bool kept = false;        // a read-only report of the user's stood there, and stays as it was
};

// Writes the report of a run that needs one into `folder`; a clean run removes an older one
// instead, which would describe presets since replaced. A read-only report is the user's to
// keep: neither replaced nor removed ("the report PATH is read-only: kept as it was"), which
// fails the run only where it had a report to write.
ReportOutcome settleReport(const std::string& folder, const std::vector<SourceOutcome>& outcomes, const Clock& clock,
                           const RunNotes& notes = {});

// What settleReport would meet that can be seen without writing: a read-only report, kept (and
// failed where the run needs one). Nothing (an empty outcome) when the report looks as if it
// would go.
ReportOutcome reportObstacle(const std::string& folder, const std::vector<SourceOutcome>& outcomes);

// "FOLDER/Murik RE Converter report.txt".
std::string reportPathIn(const std::string& folder);

}  // namespace murik
