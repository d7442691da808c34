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
#include "batch/run_conversion.h"
#include "batch/run_notes.h"
#include "cli/options.h"
#include "cli/source_plan.h"

namespace murik::cli {

// What the run told beside its files: the temporaries it removed per folder they were found in
// (the run's notes hold their sum), and the rest of its notes; each report tells those below
// its folder.
struct NotesByFolder {
    std::map<std::string, std::size_t> temporaries;
    RunNotes run;
};

// `files` are the outcomes of plan.sources, in order.
std::vector<ReportOutcome> settleReports(const SourcePlan& plan, const Options& options,
                                         const std::vector<SourceOutcome>& files, const NotesByFolder& notes,
                                         const Clock& clock);

}  // namespace murik::cli
