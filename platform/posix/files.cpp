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

std::filesystem::path toPath(const std::string& text) { return std::filesystem::path(text); }

std::string fromPath(const std::filesystem::path& path) { return path.string(); }

}  // namespace murik::platform
