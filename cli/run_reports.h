#pragma once
// murik-convert's report files, written as the plug-in writes its own (batch/report_file.h):
// one in --out, or after a drop in Explorer one in each presets folder beside what was dropped,
// each over the sources whose presets go there. --check and --no-report write none; --check
// tells what would keep a report from being written (reportObstacle).

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "batch/report_file.h"
#include "cli/file_report.h"
#include "cli/options.h"
#include "cli/source_plan.h"

namespace murik::cli {

// Temporary files removed by the run, per folder they were found in.
using RemovedTemporaries = std::map<std::string, std::size_t>;

// `files` are the outcomes of plan.sources, in order.
std::vector<ReportOutcome> settleReports(const SourcePlan& plan, const Options& options,
                                         const std::vector<FileReport>& files, const RemovedTemporaries& temporaries,
                                         const Clock& clock);

}  // namespace murik::cli
