#pragma once
// Which files a folder scan takes as patches.

#include <string_view>

namespace murik {

// True for a file name ending in ".repatch" in any case (".REPATCH", ".RePatch"), with a name
// before it: ".repatch" alone is a hidden file without a name, as the base name would be empty.
bool isPatchName(std::string_view fileName);

// True for ".repatch" alone, in any case: no patch to convert, yet listed so that it is not left
// out unsaid.
bool isNamelessPatch(std::string_view fileName);

}  // namespace murik
