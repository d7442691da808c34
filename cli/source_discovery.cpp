#include "cli/source_discovery.h"

#include <algorithm>

#include "cli/patch_name.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

bool endsWithSeparator(std::string_view path) {
    return !path.empty() && (path.back() == '/' || path.back() == platform::pathSeparator());
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return endsWithSeparator(folder) ? folder + name : folder + platform::pathSeparator() + name;
}

// Linked folders are never entered (the listing tells them apart): a link back up would
// recurse without end. A folder that cannot be read is a failed source of its own, so that
// nothing in it goes missing unsaid.
void addFolder(const std::string& folder, const std::string& relative, bool recursive, std::vector<Source>& out) {
    const platform::FolderListing listing = platform::listFolder(folder);
    if (!listing.failure.empty()) {
        out.push_back({folder, relative, std::nullopt, "cannot read the folder: " + listing.failure});
        return;
    }
    std::vector<std::string> patches;
    std::vector<std::string> subfolders;
    for (const platform::FolderEntry& entry : listing.entries) {
        if (entry.kind == platform::EntryKind::file && isPatchName(entry.name)) patches.push_back(entry.name);
        else if (recursive && entry.kind == platform::EntryKind::folder) subfolders.push_back(entry.name);
    }
    std::sort(patches.begin(), patches.end());
    std::sort(subfolders.begin(), subfolders.end());
    for (const std::string& patch : patches) out.push_back({joined(folder, patch), relative});
    for (const std::string& sub : subfolders) addFolder(joined(folder, sub), joined(relative, sub), recursive, out);
}

}  // namespace

std::vector<Source> findSources(const std::vector<std::string>& paths, bool recursive) {
    std::vector<Source> sources;
    for (const std::string& path : paths) {
        if (platform::isFolder(path)) addFolder(path, "", recursive, sources);
        else sources.push_back({path, ""});
    }
    return sources;
}

}  // namespace murik::cli
