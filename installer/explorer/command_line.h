#pragma once

#include <string>
#include <vector>

namespace murik::explorer {

// The command line Explorer gives a program that items are dropped onto: the program, then each
// item quoted, so that CommandLineToArgvW (and the C run-time) read every path back as it was.
std::wstring dropCommandLine(const std::wstring& program, const std::vector<std::wstring>& items);

}  // namespace murik::explorer
