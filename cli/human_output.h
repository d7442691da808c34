#pragma once
// Plain-text output: a line per file as it is done, a warning per diagnostic, a closing count.

#include <ostream>
#include <string>
#include <vector>

#include "cli/file_report.h"
#include "cli/source_plan.h"

namespace murik::cli {

std::string describeFailure(const ConversionFailure& failure);
void printDiagnostic(std::ostream& out, const std::string& source, const Diagnostic& diagnostic);
void printFileLine(std::ostream& out, const FileReport& file, bool check);
void printTotals(std::ostream& out, const BatchTotals& totals);

// What the user should know before the conversion starts: where dropped patches go (on `out`),
// patterns that matched nothing and folders that need --recursive (on `err`).
void printDestinations(std::ostream& out, const std::vector<Destination>& destinations);
void printPlanProblems(std::ostream& err, const SourcePlan& plan);

}  // namespace murik::cli
