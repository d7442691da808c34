#pragma once
// A path written the Windows way ("C:\Patches\Bass.repatch") in the system's own form: as it is
// on Windows, with '/' for each '\' on Linux, where a backslash is a character of a name.

#include <algorithm>
#include <string>

#include "platform/files.h"

namespace murik {

inline std::string systemPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', platform::pathSeparator());
    return path;
}

}  // namespace murik
