/*
 * Copies argv into strings of its own and leaves wildcards to the shell.
 */
#include "platform/command_line.h"

namespace murik::platform {

std::vector<std::string> commandLineArguments(int argc, const char* const* argv) {
    return std::vector<std::string>(argv, argv + argc);
}

bool programExpandsWildcards() { return false; }

}  // namespace murik::platform
