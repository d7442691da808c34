#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace murik::platform {

char pathSeparator() { return '/'; }

bool replaceFile(const std::string& from, const std::string& to, std::string& reason) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    reason = std::strerror(errno);
    return false;
}

}  // namespace murik::platform
