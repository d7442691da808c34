#pragma once
// murik-convert's whole run, from its arguments to its exit status, with the two streams given.

#include <ostream>

#include "cli/start.h"

namespace murik::cli {

// argv[0] is the program's name. Returns the exit status: 0 when every file converted, 1 when
// any failed, a wildcard matched nothing or a report could not be written, 2 for a usage error,
// said before any work (cli/usage_problems.h), and for a command that names no patch at all.
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const Start& start = {});

}  // namespace murik::cli
