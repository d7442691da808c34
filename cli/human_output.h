#pragma once
// Plain-text output: a line per file as it is done, a warning per diagnostic, a closing count.

#include <ostream>
#include <string>
#include <vector>

#include "cli/file_report.h"

namespace murik::cli {

std::string describeFailure(const ConversionFailure& failure);
void printDiagnostic(std::ostream& out, const std::string& source, const Diagnostic& diagnostic);
void printFileLine(std::ostream& out, const FileReport& file, bool check);
void printTotals(std::ostream& out, const BatchTotals& totals);

}  // namespace murik::cli
