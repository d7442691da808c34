#include "platform/files.h"
#include "platform/path_bytes.h"

namespace murik::platform {

// The name as Windows holds it: the UTF-16 that every wide file function receives for the path.
std::string pathBytesHex(const std::string& path) {
    const std::filesystem::path wide = toPath(path);
    std::string bytes;
    for (const wchar_t unit : wide.native()) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return lowerHex(bytes);
}

}  // namespace murik::platform
