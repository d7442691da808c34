/*
 * Sorts dropped paths into folders, patches and other files, then gathers the patches to convert:
 * the loose ones first, then those that scanning each folder adds. One source list and one tally
 * run through the whole scan, and a folder scan that returns false ends it.
 */
#include "convert/dropped_library.h"

#include <algorithm>

#include "convert/patch_name.h"
#include "convert/source_paths.h"
#include "platform/files.h"

namespace murik {
namespace {

// By name, and where two names are alike by the whole path, so the order never depends on the drag's.
template <typename NameOf>
void sortByName(std::vector<std::string>& paths, NameOf nameOf) {
    std::sort(paths.begin(), paths.end(), [&](const std::string& a, const std::string& b) {
        const std::string nameA = nameOf(a);
        const std::string nameB = nameOf(b);
        return nameA != nameB ? nameA < nameB : a < b;
    });
}

}  // namespace

bool holdsSources(const std::vector<std::string>& paths) {
    // isFolder is called only when no path has a patch's name.
    return std::any_of(paths.begin(), paths.end(), [](const std::string& p) { return isPatchName(fileNameOf(p)); }) ||
           std::any_of(paths.begin(), paths.end(), [](const std::string& p) { return platform::isFolder(p); });
}

bool holdsOneFolder(const std::vector<std::string>& paths) { return paths.size() == 1 && platform::isFolder(paths[0]); }

DroppedLibrary scanDropped(const std::vector<std::string>& paths, ScanProgress& progress) {
    DroppedLibrary dropped;
    for (const std::string& path : paths) {
        // A folder counts as a folder even when it is named like a patch.
        if (platform::isFolder(path)) dropped.folders.push_back(path);
        else if (isPatchName(fileNameOf(path))) dropped.patches.push_back(path);
        else ++dropped.otherFiles;
    }
    sortByName(dropped.patches, [](const std::string& path) { return fileNameOf(path); });
    sortByName(dropped.folders, [](const std::string& path) { return folderNameOf(path); });

    for (const std::string& patch : dropped.patches) dropped.sources.push_back({patch, ""});
    ScanTally tally{dropped.patches.size(), 0};
    // Needs the folders already sorted, because below[i] is used with folders[i].
    const std::vector<std::string> below = treeFolders(dropped.folders);
    for (std::size_t i = 0; i < dropped.folders.size() && dropped.complete; ++i)
        dropped.complete = scanFolder(dropped.folders[i], below[i], true, dropped.sources, tally, &progress);
    // Also added after a stopped scan, so the count covers whatever was tallied until then.
    dropped.otherFiles += tally.otherFiles;
    return dropped;
}

}  // namespace murik
