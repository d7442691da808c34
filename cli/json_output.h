#pragma once
// The --json report: one document for the whole batch, files in the order converted, and how many
// temporaries of ended runs the batch removed.

#include <ostream>
#include <vector>

#include "cli/file_report.h"

namespace murik::cli {

void printJsonReport(std::ostream& out, const std::vector<FileReport>& files, std::size_t removedTemporaries = 0);

}  // namespace murik::cli
