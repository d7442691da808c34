#pragma once
// Plain-text output: a line per file as it is done, a warning per value out of range, and at
// the end the run's counts, the failed sources again and where the report is. A failure says
// its text, field and line and why in words; a renamed preset says why; a source given twice
// says it was skipped.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/report_file.h"
#include "batch/run_conversion.h"
#include "batch/run_counts.h"
#include "cli/source_plan.h"

namespace murik::cli {

// Patch values and file names come from outside: control characters (DEL too) show as '?', so
// that none steers the terminal.
std::string printable(std::string_view text);

void printDiagnostic(std::ostream& out, const std::string& source, const Diagnostic& diagnostic);
void printFileLine(std::ostream& out, const SourceOutcome& file, bool check);

// What --check says before it starts: that it writes nothing.
void printCheckNotice(std::ostream& out);

// The last lines: the counts (batch/run_counts.h, "checked" under --check), then, when any
// source failed, those sources again (the first 20, then "... and N more"), then where each
// report is or why it could not be written.
void printClosing(std::ostream& out, const std::vector<SourceOutcome>& files, const RunCounts& counts,
                  const std::vector<ReportOutcome>& reports, bool check);

// What --quiet says of the reports: where each written one is (on `out`), and each that could
// not be written (on `err`).
void printQuietReports(std::ostream& out, std::ostream& err, const std::vector<ReportOutcome>& reports);

// "removed N temporary files of ended runs from FOLDER".
void printTemporariesRemoved(std::ostream& out, const std::string& folder, std::size_t count);

// "the record of presets in FOLDER could not be read: nothing there is replaced in this conversion".
void printRecordUnreadable(std::ostream& out, const std::string& folder);

// What the user should know before the conversion starts: where dropped patches go (on `out`),
// patterns that matched nothing and folders that need --recursive (on `err`).
void printDestinations(std::ostream& out, const std::vector<Destination>& destinations);
void printPlanProblems(std::ostream& err, const SourcePlan& plan);

}  // namespace murik::cli
