#pragma once
// The form in which a path of ours reaches a wide Win32 file function.

#include <string>
#include <string_view>

#include "platform/problem.h"

namespace murik::platform {

// The \\?\ form of the path: absolute, "\" between the names, "." and ".." resolved here,
// since Windows then takes every name literally (a trailing dot or space stays) and no longer
// limits the length to MAX_PATH. A relative path is taken from the current folder. A problem
// for text that names no file (not UTF-8, or holding a zero character).
Result<std::wstring> systemPathOf(std::string_view path);

}  // namespace murik::platform
