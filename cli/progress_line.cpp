/*
 * Redraws one line in place by returning to its start with "\r", and writes nothing for a short
 * batch or away from a console.
 */
#include "cli/progress_line.h"

#include "batch/run_counts.h"
#include "platform/console.h"

namespace murik::cli {

ProgressLine::ProgressLine(std::size_t total) : ProgressLine(total, platform::standardErrorIsConsole(), stderr) {}

ProgressLine::ProgressLine(std::size_t total, bool onConsole, std::FILE* out)
    : enabled_(total >= kLongBatch && onConsole), total_(total), out_(out) {}

void ProgressLine::show(std::size_t done) {
    if (!enabled_) return;
    // grouped as the totals are: "5,112 of 20,000 patches"
    std::fprintf(out_, "\r%s of %s patches", groupedNumber(done).c_str(), groupedNumber(total_).c_str());
    std::fflush(out_);
}

void ProgressLine::clear() {
    if (!enabled_) return;
    // Forty blanks cover "20,000 of 20,000 patches", which takes 24; the last "\r" lets the next
    // text start at the left edge.
    std::fprintf(out_, "\r%40s\r", "");
    std::fflush(out_);
}

}  // namespace murik::cli
