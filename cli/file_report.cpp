#include "cli/file_report.h"

namespace murik::cli {

BatchTotals totalsOf(const std::vector<FileReport>& files) {
    BatchTotals totals;
    for (const FileReport& file : files) ++(file.skipped ? totals.skipped : file.converted() ? totals.converted : totals.failed);
    return totals;
}

}  // namespace murik::cli
