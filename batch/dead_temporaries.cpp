#include "batch/dead_temporaries.h"

#include <algorithm>

#include "batch/library_scan.h"
#include "platform/files.h"

namespace murik {
namespace {

constexpr std::string_view kPrefix = "~murik-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kMostProcessDigits = 10;  // 4294967295

bool isNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isTemporaryName(std::string_view fileName) {
    if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix)) return false;
    const std::string_view middle = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos || dash > kMostProcessDigits) return false;
    return isNumber(middle.substr(0, dash)) && isNumber(middle.substr(dash + 1));
}

std::size_t removeDeadTemporaries(const std::string& folder) {
    std::size_t removed = 0;
    for (const platform::FolderEntry& entry : platform::listFolder(folder).entries) {
        if (!isTemporaryName(entry.name)) continue;
        const std::string path = joinedPath(folder, entry.name);
        const platform::Standing standing = platform::standingAt(path);
        if (standing.kind != platform::StandingKind::plainFile || standing.secondsSinceWritten < kEndedTemporarySeconds)
            continue;
        if (platform::removeFile(path)) ++removed;
    }
    return removed;
}

}  // namespace murik
