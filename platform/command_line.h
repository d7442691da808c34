#pragma once
// The program's command line as the system hands it over.

#include <string>
#include <vector>

namespace murik::platform {

// The arguments in UTF-8, the program's own name first. Windows: read from the wide command
// line, whatever the ANSI code page; elsewhere argv as it is.
std::vector<std::string> commandLineArguments(int argc, const char* const* argv);

// True where no shell expands `*` and `?` before the program starts (Windows), so that the
// program does it itself.
bool programExpandsWildcards();

}  // namespace murik::platform
