#pragma once
// What happened to one source file, as the command line reports it.

#include "batch/run_conversion.h"

namespace murik::cli {

using FileReport = SourceOutcome;

}  // namespace murik::cli
