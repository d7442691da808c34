#pragma once
// The module (DLL or program) that the kit is linked into: its resources hold the images and
// its instance registers the window class.

#include <windows.h>

namespace murik::kit {

HMODULE kitModule();

}  // namespace murik::kit
