#include "batch/sources_seen.h"

#include "convert/path_normalisation.h"

namespace murik {

std::string SourcesSeen::fullPathKey(const std::string& path) {
    const PathStyle style = systemPathStyle();
    if (!currentFolder_) currentFolder_ = platform::currentFolder();
    const std::string full = fullPathOf(path, *currentFolder_, style);
    // a relative path is taken from the current folder
    return comparedPath(full, style);
}

std::optional<std::string> SourcesSeen::earlierMention(const std::string& path) {
    if (const std::optional<platform::FileIdentity> identity = platform::fileIdentityOf(path)) {
        const auto [at, first] = byIdentity_.try_emplace(*identity, path);
        if (first) return std::nullopt;
        return at->second;
    }
    const auto [at, first] = byPath_.try_emplace(fullPathKey(path), path);
    if (first) return std::nullopt;
    return at->second;
}

}  // namespace murik
