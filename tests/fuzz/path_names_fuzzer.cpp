// Paths of arbitrary bytes, as a command line or a drop may give them: their normal form in
// both styles, and the subfolder a folder among several is given, which must never lead out of
// the output folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "batch/library_scan.h"
#include "convert/path_normalisation.h"
#include "fuzz_check.h"
#include "platform/files.h"

namespace {

using murik::PathStyle;
using murik::fuzz::require;

char separatorOf(PathStyle style) { return style == PathStyle::windows ? '\\' : '/'; }

// The names after the root, as the normal form separates them.
void checkNames(std::string_view normal, PathStyle style, bool rootless) {
    const char sep = separatorOf(style);
    bool past = false;  // past the leading ".." of a relative path
    std::size_t at = 0;
    if (!rootless) {
        // the root ends at its last separator before the first name, or is a bare drive
        at = style == PathStyle::windows && normal.size() >= 2 && normal[1] == ':' ? 2 : 0;
        while (at < normal.size() && normal[at] == sep) ++at;
        if (style == PathStyle::windows) return;  // roots of shares and long forms hold names of their own
    }
    for (std::size_t end; at < normal.size(); at = end + 1) {
        end = normal.find(sep, at);
        if (end == std::string_view::npos) end = normal.size();
        const std::string_view name = normal.substr(at, end - at);
        require(!name.empty(), "an empty name in " + std::string(normal));
        require(name != "." || normal == ".", "a '.' in " + std::string(normal));
        if (name == "..") require(!past && rootless, "a '..' after a name or a root in " + std::string(normal));
        else past = true;
    }
}

void checkStyle(std::string_view path, PathStyle style) {
    const std::string normal = murik::normalisedPath(path, style);
    require(!normal.empty(), "an empty normal form");
    require(murik::normalisedPath(normal, style) == normal, "normalising twice changes " + normal);
    if (style == PathStyle::windows) require(normal.find('/') == std::string::npos, "a '/' stays in " + normal);
    const bool drive = style == PathStyle::windows && normal.size() >= 2 && normal[1] == ':' &&
                       ((normal[0] >= 'A' && normal[0] <= 'Z') || (normal[0] >= 'a' && normal[0] <= 'z'));
    const bool rootless = !normal.starts_with(separatorOf(style)) && !drive;
    checkNames(normal, style, rootless);
    const std::string current = style == PathStyle::windows ? "C:\\work\\lib" : "/work/lib";
    const std::string full = murik::fullPathOf(path, current, style);
    require(!murik::needsCurrentFolder(full, style), "a full path still needs the current folder: " + full);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    if (path.find('\0') != std::string::npos) return 0;  // no system hands such a path over
    checkStyle(path, PathStyle::posix);
    checkStyle(path, PathStyle::windows);

    // A folder's own name is one name: never a step up, never a path of its own.
    const std::string name = murik::ownFolderName(murik::normalisedPath(path), "/work/lib");
    require(name != "." && name != "..", "a folder named " + name);
    require(name.find(murik::platform::pathSeparator()) == std::string::npos, "a folder name with a separator: " + name);
    return 0;
}
