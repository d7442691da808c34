#include "cli/progress_line.h"

#include <cstdio>

#include "platform/console.h"

namespace murik::cli {
namespace {
// Below this a batch is over before a progress line would be read.
constexpr std::size_t kLongBatch = 20;
}

ProgressLine::ProgressLine(std::size_t total)
    : enabled_(total >= kLongBatch && platform::standardErrorIsTerminal()), total_(total) {}

void ProgressLine::show(std::size_t done) {
    if (!enabled_) return;
    std::fprintf(stderr, "\r%zu of %zu patches", done, total_);
    std::fflush(stderr);
}

void ProgressLine::clear() {
    if (!enabled_) return;
    std::fprintf(stderr, "\r%40s\r", "");
    std::fflush(stderr);
}

}  // namespace murik::cli
