/*
 * Tallies outcomes: converted is tested first, then failure, and whatever remains counts as
 * skipped.
 */
#include "cli/file_report.h"

namespace murik::cli {

BatchTotals totalsOf(const std::vector<FileReport>& files) {
    BatchTotals totals;
    for (const FileReport& file : files)
        ++(file.converted() ? totals.converted : file.failure ? totals.failed : totals.skipped);
    return totals;
}

}  // namespace murik::cli
