#pragma once
// What on the command line names nothing a run could use, found before any work, so that a
// typed mistake is said once and nothing is converted or written: a PATH that names nothing,
// an empty PATH, and an output folder that cannot be one (a file, below a file, a link to
// nothing).

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/start.h"

namespace murik::cli {

// Each problem in words, naming what it is about ("nosuch: no such file or folder"), in the
// order of the command line; none when the run may start. A wildcard that the program expands
// itself is left to the expansion, which says when it matches nothing.
std::vector<std::string> usageProblems(const Options& options, const Start& start);

}  // namespace murik::cli
