/*
 * Draws a count that overwrites itself: each write starts with a carriage return and is flushed,
 * as no newline follows.
 */
#include "cli/progress_line.h"

#include "platform/console.h"

namespace murik::cli {

ProgressLine::ProgressLine(std::size_t total) : ProgressLine(total, platform::standardErrorIsConsole(), stderr) {}

ProgressLine::ProgressLine(std::size_t total, bool onConsole, std::FILE* out)
    : enabled_(total >= kLongBatch && onConsole), total_(total), out_(out) {}

void ProgressLine::show(std::size_t done) {
    if (!enabled_) return;
    std::fprintf(out_, "\r%zu of %zu patches", done, total_);
    std::fflush(out_);
}

void ProgressLine::clear() {
    if (!enabled_) return;
    // Forty blanks cover a count such as "12 of 345 patches", 17 characters long.
    std::fprintf(out_, "\r%40s\r", "");
    std::fflush(out_);
}

}  // namespace murik::cli
