/*
 * Walks folders for patches and works out names for the folder trees they came from. scanFolder
 * appends to one shared list and tally as it descends, and a false return from the progress
 * callback unwinds the whole recursion. treeFolders gives one name per chosen folder, in the same
 * order, by way of ownFolderName and folderNameOf.
 */
#include "convert/library_scan.h"

#include <algorithm>
#include <set>

#include "convert/case_folding.h"
#include "convert/patch_name.h"
#include "convert/path_normalisation.h"
#include "platform/file_identity.h"
#include "platform/files.h"

namespace murik {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\' || c == platform::pathSeparator(); }

struct FolderContents {
    std::vector<std::string> patches;
    std::vector<std::string> subfolders;
};

// Splits a listing into patches and subfolders. Files that are no patches are only counted, and
// subfolders are dropped unless the scan is recursive.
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
    // Sorting makes the result independent of the order in which the system lists entries. The
    // comparison is by bytes, so "B" comes before "a".
    std::sort(contents.patches.begin(), contents.patches.end());
    std::sort(contents.subfolders.begin(), contents.subfolders.end());
    return contents;
}

}  // namespace

std::string joinedPath(const std::string& folder, const std::string& name) { return pathInFolder(folder, name); }

bool scanFolder(const std::string& folder, const std::string& relative, bool recursive,
                std::vector<LibrarySource>& found, ScanTally& tally, ScanProgress* progress) {
    const platform::FolderListing listing = platform::listFolder(folder);
    if (!listing.failure.empty()) {
        // An unreadable folder takes a place in the list as a source with a problem, and is
        // counted as one, so the scan goes on with its siblings and the failure is still reported.
        found.push_back({folder, relative, std::nullopt, "cannot read the folder: " + listing.failure});
        ++tally.sources;
        return progress == nullptr || progress->keepScanning(tally);
    }
    const FolderContents contents = sortedContents(listing, recursive, tally);
    // A folder's own patches go in before those of its subfolders. The relative folder travels
    // with each one and starts a subfolder's path without a separator when it is empty.
    for (const std::string& patch : contents.patches) found.push_back({joinedPath(folder, patch), relative});
    tally.sources += contents.patches.size();
    // Progress is reported once per folder, after its patches are in. Stopping keeps everything
    // found so far.
    if (progress != nullptr && !progress->keepScanning(tally)) return false;
    for (const std::string& sub : contents.subfolders)
        if (!scanFolder(joinedPath(folder, sub), joinedPath(relative, sub), recursive, found, tally, progress))
            return false;
    return true;
}

std::string folderNameOf(std::string_view folder) {
    while (!folder.empty() && isSeparator(folder.back())) folder.remove_suffix(1);
    // Both separators count on every system, so "a\b" gives "b" on Linux too. "/music/bass/" gives
    // "bass", and "/" gives an empty name.
    const std::size_t separator = folder.find_last_of("/\\");
    std::string_view name = separator == std::string_view::npos ? folder : folder.substr(separator + 1);
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);  // a drive: "C:" is no name for a folder
    return std::string(name);
}

std::string ownFolderName(std::string_view folder, std::string_view currentFolder) {
    const PathStyle style = systemPathStyle();
    // Only a path such as "." or ".." needs the current folder to get a name: ".." seen from
    // "/music/bass" becomes "/music" and so "music".
    const std::string full = needsCurrentFolder(folder, style) ? fullPathOf(folder, currentFolder, style)
                                                                : normalisedPath(folder, style);
    const std::string name = folderNameOf(full);
    // where '\' is part of a name ("a\.." on Linux), the name is the whole last one, never a step up
    if (name != "." && name != "..") return name;
    // When there is no separator, rfind gives npos and adding 1 wraps to 0, which keeps the whole
    // text.
    return full.substr(full.rfind(platform::pathSeparator()) + 1);
}

std::vector<std::string> treeFolders(const std::vector<std::string>& folders) {
    // A single folder needs no name to tell it apart, so it gets an empty one.
    if (folders.size() < 2) return std::vector<std::string>(folders.size());
    std::vector<std::string> names;
    std::set<std::string> taken;  // folded
    const bool current = std::any_of(folders.begin(), folders.end(), [](const std::string& folder) {
        return needsCurrentFolder(folder, systemPathStyle());
    });
    // Looked up only when some folder needs it; otherwise ownFolderName never uses the empty
    // string passed here.
    const std::string currentFolder = current ? platform::currentFolder() : std::string();
    for (const std::string& folder : folders) {
        const std::string name = ownFolderName(folder, currentFolder);
        std::string unique = name;
        // The insert is both the test and the reservation. "/a/bass" and "/b/bass" give "bass" and
        // "bass (2)", and a later folder really called "bass (2)" becomes "bass (2) (2)".
        for (int k = 2; !taken.insert(foldedCase(unique)).second; ++k) unique = name + " (" + std::to_string(k) + ")";
        names.push_back(unique);
    }
    return names;
}

}  // namespace murik
