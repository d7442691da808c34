#include "convert/library_scan.h"

#include <algorithm>
#include <set>

#include "convert/case_folding.h"
#include "convert/natural_order.h"
#include "convert/patch_name.h"
#include "platform/files.h"

namespace murik {
namespace {

bool isSeparator(char c) { return platform::isPathSeparator(c); }

struct FolderContents {
    std::vector<std::string> patches;
    std::vector<std::string> subfolders;
};

FolderContents sortedContents(const platform::FolderListing& listing, bool recursive, ScanTally& tally) {
    FolderContents contents;
    for (const platform::FolderEntry& entry : listing.entries) {
        if (entry.kind == platform::EntryKind::file) {
            if (isPatchName(entry.name)) contents.patches.push_back(entry.name);
            else ++tally.otherFiles;
        } else if (recursive && entry.kind == platform::EntryKind::folder) {
            contents.subfolders.push_back(entry.name);
        }
    }
    std::sort(contents.patches.begin(), contents.patches.end(), naturallyBefore);
    std::sort(contents.subfolders.begin(), contents.subfolders.end(), naturallyBefore);
    return contents;
}

}  // namespace

std::string joinedPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return isSeparator(folder.back()) ? folder + name : folder + platform::pathSeparator() + name;
}

bool scanFolder(const std::string& folder, const std::string& relative, bool recursive,
                std::vector<LibrarySource>& found, ScanTally& tally, ScanProgress* progress) {
    const platform::FolderListing listing = platform::listFolder(folder);
    if (!listing.failure.empty()) {
        found.push_back({folder, relative, std::nullopt, "cannot read the folder: " + listing.failure});
        ++tally.sources;
        return progress == nullptr || progress->keepScanning(tally);
    }
    const FolderContents contents = sortedContents(listing, recursive, tally);
    for (const std::string& patch : contents.patches) found.push_back({joinedPath(folder, patch), relative});
    tally.sources += contents.patches.size();
    if (progress != nullptr && !progress->keepScanning(tally)) return false;
    for (const std::string& sub : contents.subfolders)
        if (!scanFolder(joinedPath(folder, sub), joinedPath(relative, sub), recursive, found, tally, progress))
            return false;
    return true;
}

std::string folderNameOf(std::string_view folder) {
    while (!folder.empty() && isSeparator(folder.back())) folder.remove_suffix(1);
    const auto separator = std::find_if(folder.rbegin(), folder.rend(), isSeparator);
    std::string_view name = folder.substr(static_cast<std::size_t>(folder.rend() - separator));
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);  // a drive: "C:" is no name for a folder
    return std::string(name);
}

std::vector<std::string> treeFolders(const std::vector<std::string>& folders) {
    if (folders.size() < 2) return std::vector<std::string>(folders.size());
    std::vector<std::string> names;
    std::set<std::string> taken;  // folded
    for (const std::string& folder : folders) {
        const std::string name = folderNameOf(folder);
        std::string unique = name;
        for (int k = 2; !taken.insert(foldedCase(unique)).second; ++k) unique = name + " (" + std::to_string(k) + ")";
        names.push_back(unique);
    }
    return names;
}

}  // namespace murik
