#pragma once
// murik-convert's whole run, from its arguments to its exit status, with the two streams given.

#include <ostream>

#include "cli/start.h"

namespace murik::cli {

// argv[0] is the program's name. Returns the exit status: 0 when every file converted, 1 when
// any failed, none was found or a wildcard matched nothing, 2 for a usage error.
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const Start& start = {});

}  // namespace murik::cli
