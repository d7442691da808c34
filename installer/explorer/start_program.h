#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace murik::explorer {

// Starts murik-convert.exe, which lies beside this module, once with every item, in a console of
// its own, as Explorer starts a program that the items are dropped onto. Says what went wrong in a
// box over owner when it cannot.
void convertItems(HMODULE module, const std::vector<std::wstring>& items, HWND owner);

}  // namespace murik::explorer
