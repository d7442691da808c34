#include "batch/dropped_library.h"

#include <algorithm>

#include "batch/natural_order.h"
#include "batch/patch_name.h"
#include "convert/source_paths.h"
#include "platform/files.h"

namespace murik {
namespace {

constexpr std::size_t kPathsBetweenSteps = 256;  // dropped paths looked at between two steps of a scan
// A drag is judged while the pointer moves, where nothing may take long: among thousands of
// files that are no patches, only the first ones are asked whether they are folders.
constexpr std::size_t kFoldersLookedFor = 1000;

// By name in natural order, and where two names are the same by the whole path, so the order
// never depends on the drag's.
template <typename NameOf>
void sortByName(std::vector<std::string>& paths, NameOf nameOf) {
    sortByKey(paths, [&](const std::string& path) { return std::pair(NaturalKey(nameOf(path)), NaturalKey(path)); });
}

}  // namespace

bool holdsSources(const std::vector<std::string>& paths) {
    if (std::any_of(paths.begin(), paths.end(), [](const std::string& p) { return isPatchName(fileNameOf(p)); }))
        return true;
    const auto judged = paths.begin() + static_cast<std::ptrdiff_t>(std::min(paths.size(), kFoldersLookedFor));
    return std::any_of(paths.begin(), judged, [](const std::string& p) { return platform::isFolder(p); });
}

bool holdsOneFolder(const std::vector<std::string>& paths) { return paths.size() == 1 && platform::isFolder(paths[0]); }

DroppedLibrary scanDropped(const std::vector<std::string>& paths, ScanProgress& progress) {
    DroppedLibrary dropped;
    ScanTally tally;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        if (platform::isFolder(path)) dropped.folders.push_back(path);
        else if (isPatchName(fileNameOf(path))) dropped.patches.push_back(path);
        else ++dropped.otherFiles;
        // each path asks the file system, which may be a share that answers slowly
        tally.sources = dropped.patches.size();
        if ((i + 1) % kPathsBetweenSteps == 0 && !progress.keepScanning(tally)) {
            dropped.complete = false;
            return dropped;
        }
    }
    sortByName(dropped.patches, [](const std::string& path) { return fileNameOf(path); });
    sortByName(dropped.folders, [](const std::string& path) { return folderNameOf(path); });

    for (const std::string& patch : dropped.patches) dropped.sources.push_back({patch, ""});
    tally.sources = dropped.patches.size();
    const std::vector<std::string> below = treeFolders(dropped.folders);
    for (std::size_t i = 0; i < dropped.folders.size() && dropped.complete; ++i)
        dropped.complete = scanFolder(dropped.folders[i], below[i], true, dropped.sources, tally, &progress);
    dropped.otherFiles += tally.otherFiles;
    dropped.sources.shrink_to_fit();  // kept for the whole run: without the room their growing left
    return dropped;
}

}  // namespace murik
