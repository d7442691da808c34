/*
 * Identifies a file by device and inode, and finds the working folder.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <vector>

#include "platform/file_identity.h"

namespace murik::platform {

std::optional<FileIdentity> fileIdentityOf(const std::string& path) {
    struct stat status {};
    // stat follows links, so a link and its target give the same identity.
    if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::string currentFolder() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means the buffer was too small: it doubles, 4096 to 8192, and getcwd runs again.
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace murik::platform
