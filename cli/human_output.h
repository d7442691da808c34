#pragma once
// Plain-text output: a line per file as it is done, a warning per diagnostic, a closing count.
// A failure says its text, field and line and why in words; a renamed preset says who holds its
// name; a source given twice says it was skipped.

#include <ostream>
#include <string>
#include <vector>

#include "cli/file_report.h"
#include "cli/source_plan.h"

namespace murik::cli {

void printDiagnostic(std::ostream& out, const std::string& source, const Diagnostic& diagnostic);
void printFileLine(std::ostream& out, const FileReport& file, bool check);
// "N converted, N failed", or under --check "N checked, N failed"; ", N skipped" when any was.
void printTotals(std::ostream& out, const BatchTotals& totals, bool check);
// "removed N temporary files of ended runs from FOLDER".
void printTemporariesRemoved(std::ostream& out, const std::string& folder, std::size_t count);

// What the user should know before the conversion starts: where dropped patches go (on `out`),
// patterns that matched nothing and folders that need --recursive (on `err`).
void printDestinations(std::ostream& out, const std::vector<Destination>& destinations);
void printPlanProblems(std::ostream& err, const SourcePlan& plan);

}  // namespace murik::cli
