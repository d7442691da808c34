#pragma once
// Which files a folder scan takes as patches.

#include <string_view>

namespace murik {

// True for a file name ending in ".repatch" in any case (".REPATCH", ".RePatch"), with a name
// before it: ".repatch" alone is a hidden file without a name, as the base name would be empty.
bool isPatchName(std::string_view fileName);

}  // namespace murik
