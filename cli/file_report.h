#pragma once
// What happened to one source file, as the command line reports it.

#include <vector>

#include "convert/run_conversion.h"

namespace murik::cli {

using FileReport = SourceOutcome;

struct BatchTotals {
    int converted = 0;
    int failed = 0;
    int skipped = 0;  // listed, neither converted nor failed: given before, or a linked folder
};

BatchTotals totalsOf(const std::vector<FileReport>& files);

}  // namespace murik::cli
