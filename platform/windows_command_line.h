#pragma once
// Splitting a Windows command line into its arguments, as the C run-time does, with one repair:
// Windows names can hold no '"', so a quote is never part of an argument. Where the usual rules
// would read `\"` as a quote inside the text (`"C:\Presets\"` giving `C:\Presets"` and running on
// into the next argument), the backslash is kept and the quote closes, as the user meant.

#include <string>
#include <string_view>
#include <vector>

namespace murik::platform {

// The arguments of `line` (UTF-8), the program's own name first.
std::vector<std::string> splitWindowsCommandLine(std::string_view line);

}  // namespace murik::platform
