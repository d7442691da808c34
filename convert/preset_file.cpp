/*
 * Writes the bytes beside their final place and moves them there as the last step, so an early
 * return leaves the old file alone.
 */
#include "convert/preset_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace murik {

std::optional<std::string> writeFileReplacing(const std::string& path, std::span<const unsigned char> bytes) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return std::strerror(errno);

    // Unbuffered: the whole preset goes out in one write, and its error is seen right there.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // Cleared so that an older error is not taken for the reason of a short write.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int error = errno;
    const bool closed = std::fclose(file) == 0;
    // The write's error wins; the close supplies one only when the write left none.
    if (error == 0) error = errno;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        return std::string(error != 0 ? std::strerror(error) : "the file could not be written in full");
    }

    std::string reason;
    if (!platform::replaceFile(temporary, path, reason)) {
        std::remove(temporary.c_str());
        return reason;
    }
    return std::nullopt;
}

}  // namespace murik
