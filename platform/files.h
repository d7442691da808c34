#pragma once
// File-system operations that differ between operating systems.

#include <filesystem>
#include <string>

namespace murik::platform {

// The separator placed between a folder and a file name in paths we build.
char pathSeparator();

// Moves `from` over `to`, replacing `to` if it exists, in one step of the file system.
// On failure returns false and describes why in `reason`; `to` is then untouched.
bool replaceFile(const std::string& from, const std::string& to, std::string& reason);

// Paths are single-byte texts in the ANSI code page wherever we hold them, as the C run-time's
// file functions take them; std::filesystem on Windows speaks UTF-16 and UTF-8 instead.
std::filesystem::path toPath(const std::string& text);
std::string fromPath(const std::filesystem::path& path);

}  // namespace murik::platform
