/*
 * Splits paths as text, without looking at the disk. All the functions cut at fileNameStart, so
 * directoryOf followed by fileNameOf gives the path back.
 */
#include "convert/source_paths.h"

#include <algorithm>

#include "platform/files.h"

namespace murik {
namespace {

// Searching from the end finds the last separator, and the distance to rend is the index just
// after it: 2 for "a/b", 0 without a separator.
std::size_t fileNameStart(std::string_view path) {
    const auto separator = std::find_if(path.rbegin(), path.rend(), platform::isPathSeparator);
    return static_cast<std::size_t>(path.rend() - separator);
}

}  // namespace

std::string baseNameOf(std::string_view path) {
    const std::string_view name = path.substr(fileNameStart(path));
    // Without a dot rfind gives npos and the whole name stays; ".repatch" gives "".
    return std::string(name.substr(0, name.rfind('.')));
}

std::string fileNameOf(std::string_view path) { return std::string(path.substr(fileNameStart(path))); }

std::string directoryOf(std::string_view path) { return std::string(path.substr(0, fileNameStart(path))); }

}  // namespace murik
