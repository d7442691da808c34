#include "batch/library_scan.h"

#include <algorithm>

#include "batch/mirrored_names.h"
#include "batch/natural_order.h"
#include "batch/patch_name.h"
#include "convert/failure_reasons.h"
#include "convert/path_normalisation.h"
#include "platform/file_identity.h"
#include "platform/files.h"

namespace murik {
namespace {

bool isSeparator(char c) { return platform::isPathSeparator(c); }

// What a scan found in one folder that the run lists: a patch, or an entry that looks like one
// but is none (with the problem), or a linked folder that is not entered.
struct Entry {
    std::string name;
    std::string problem;
    std::string problemReason;  // the problem in plain words
};

struct FolderContents {
    std::vector<Entry> patches;
    std::vector<Entry> subfolders;  // a linked one with its problem
};

const char* const kLinkedFolder = "a linked folder is not entered";

// Why an entry that is no file to read cannot be a patch, for each kind: the system's words, then
// the reader's.
std::string problemOf(platform::EntryKind kind) {
    switch (kind) {
    case platform::EntryKind::linkedFolder: return kLinkedFolder;
    case platform::EntryKind::linkToNothing: return "cannot read the patch: a link to nothing";
    case platform::EntryKind::file: return {};
    case platform::EntryKind::folder:
    case platform::EntryKind::notAFile: break;
    }
    return std::string("cannot read the patch: ") + platform::kNotAFile;
}

std::string problemReasonOf(platform::EntryKind kind) {
    switch (kind) {
    case platform::EntryKind::linkedFolder: return linkedFolderReason();
    case platform::EntryKind::linkToNothing: return linkToNothingReason();
    case platform::EntryKind::file: return {};
    case platform::EntryKind::folder: return folderReason();
    case platform::EntryKind::notAFile: break;
    }
    return notAFileReason();
}

// Every entry named as a patch is listed, converted or not, so that none is left out unsaid. A
// folder so named is entered as any folder when the scan recurses.
void sortEntry(const platform::FolderEntry& entry, bool recursive, FolderContents& contents, ScanTally& tally) {
    const bool folder = entry.kind == platform::EntryKind::folder;
    const bool linkedFolder = entry.kind == platform::EntryKind::linkedFolder;
    if (recursive && folder) contents.subfolders.push_back({entry.name, {}, {}});
    else if (isPatchName(entry.name))
        contents.patches.push_back({entry.name, problemOf(entry.kind), problemReasonOf(entry.kind)});
    else if (isNamelessPatch(entry.name))
        contents.patches.push_back({entry.name, "the file is named only by its extension", namelessPatchReason()});
    else if (recursive && linkedFolder) contents.subfolders.push_back({entry.name, kLinkedFolder, {}});
    else if (!folder && !linkedFolder) ++tally.otherFiles;
}

NaturalKey keyOf(const Entry& entry) { return NaturalKey(entry.name); }

FolderContents sortedContents(const platform::FolderListing& listing, bool recursive, ScanTally& tally) {
    FolderContents contents;
    for (const platform::FolderEntry& entry : listing.entries) sortEntry(entry, recursive, contents, tally);
    sortByKey(contents.patches, keyOf);
    sortByKey(contents.subfolders, keyOf);
    return contents;
}

}  // namespace

std::string joinedPath(const std::string& folder, const std::string& name) { return pathInFolder(folder, name); }

bool scanFolder(const std::string& folder, const std::string& relative, bool recursive,
                std::vector<LibrarySource>& found, ScanTally& tally, ScanProgress* progress) {
    const platform::FolderListing listing = platform::listFolder(folder);
    if (!listing.failure.empty()) {
        found.push_back(
            {folder, relative, std::nullopt, "cannot read the folder: " + listing.failure, {}, unlistedFolderReason()});
        ++tally.sources;
        return progress == nullptr || progress->keepScanning(tally);
    }
    const FolderContents contents = sortedContents(listing, recursive, tally);
    for (const Entry& patch : contents.patches)
        found.push_back({joinedPath(folder, patch.name), relative, std::nullopt, patch.problem, {}, patch.problemReason});
    tally.sources += contents.patches.size();
    if (progress != nullptr && !progress->keepScanning(tally)) return false;
    MirroredNames mirrored(MirroredNames::Compare::heldNames);
    for (const Entry& sub : contents.subfolders) {
        const std::string path = joinedPath(folder, sub.name);
        if (!sub.problem.empty()) {
            found.push_back({path, relative, std::nullopt, {}, sub.problem});
            ++tally.sources;
        } else if (!scanFolder(path, joinedPath(relative, mirrored.nameFor(sub.name)), recursive, found, tally,
                               progress)) {
            return false;
        }
    }
    return true;
}

std::string folderNameOf(std::string_view folder) {
    while (!folder.empty() && isSeparator(folder.back())) folder.remove_suffix(1);
    const auto separator = std::find_if(folder.rbegin(), folder.rend(), isSeparator);
    std::string_view name = folder.substr(static_cast<std::size_t>(folder.rend() - separator));
    // a drive: "C:" is no name for a folder, while ".:" is one (on Linux)
    const char letter = static_cast<char>(name.empty() ? 0 : name[0] | 0x20);
    if (name.size() == 2 && name[1] == ':' && letter >= 'a' && letter <= 'z') name.remove_suffix(1);
    return std::string(name);
}

std::string ownFolderName(std::string_view folder, std::string_view currentFolder) {
    const PathStyle style = systemPathStyle();
    return folderNameOf(needsCurrentFolder(folder, style) ? fullPathOf(folder, currentFolder, style)
                                                          : normalisedPath(folder, style));
}

std::vector<std::string> treeFolders(const std::vector<std::string>& folders) {
    if (folders.size() < 2) return std::vector<std::string>(folders.size());
    std::vector<std::string> names;
    MirroredNames mirrored(MirroredNames::Compare::ignoringCase);
    const bool current = std::any_of(folders.begin(), folders.end(), [](const std::string& folder) {
        return needsCurrentFolder(folder, systemPathStyle());
    });
    const std::string currentFolder = current ? platform::currentFolder() : std::string();
    for (const std::string& folder : folders) names.push_back(mirrored.nameFor(ownFolderName(folder, currentFolder)));
    return names;
}

}  // namespace murik
