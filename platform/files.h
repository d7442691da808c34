#pragma once
// File-system operations that differ between operating systems.

#include <string>

namespace murik::platform {

// The separator placed between a folder and a file name in paths we build.
char pathSeparator();

// Moves `from` over `to`, replacing `to` if it exists, in one step of the file system.
// On failure returns false and describes why in `reason`; `to` is then untouched.
bool replaceFile(const std::string& from, const std::string& to, std::string& reason);

}  // namespace murik::platform
