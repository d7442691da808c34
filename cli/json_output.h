#pragma once
// The --json report: one document for the whole batch, files in the order converted.

#include <ostream>
#include <vector>

#include "cli/file_report.h"

namespace murik::cli {

void printJsonReport(std::ostream& out, const std::vector<FileReport>& files);

}  // namespace murik::cli
