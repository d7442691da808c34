#include "batch/library_scan.h"

#include <algorithm>
#include <utility>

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
// but is none (with its failure).
struct Entry {
    std::string name;
    std::optional<ConversionFailure> failure;
};

// A folder to scan, or a linked one that is listed as skipped.
struct Subfolder {
    std::string name;
    bool linked = false;
};

struct FolderContents {
    std::vector<Entry> patches;
    std::vector<Subfolder> subfolders;
};

const char* const kLinkedFolder = "a linked folder is not entered";

// Why an entry that is no file to read cannot be a patch, for each kind: the system's words, then
// the reader's; nothing for a file, which its reading tells.
ConversionFailure notAFile(std::string reason) {
    return {std::string("cannot read the patch: ") + platform::kNotAFile, 0, 0, std::move(reason)};
}

std::optional<ConversionFailure> failureOf(platform::EntryKind kind) {
    switch (kind) {
    case platform::EntryKind::linkedFolder: return ConversionFailure{kLinkedFolder, 0, 0, linkedFolderReason()};
    case platform::EntryKind::linkToNothing:
        return ConversionFailure{"cannot read the patch: a link to nothing", 0, 0, linkToNothingReason()};
    case platform::EntryKind::file: return std::nullopt;
    case platform::EntryKind::folder: return notAFile(folderReason());
    case platform::EntryKind::notAFile: break;
    }
    return notAFile(notAFileReason());
}

// Every entry named as a patch is listed, converted or not, so that none is left out unsaid. A
// folder so named is entered as any folder when the scan recurses.
void sortEntry(const platform::FolderEntry& entry, bool recursive, FolderContents& contents, ScanTally& tally) {
    const bool folder = entry.kind == platform::EntryKind::folder;
    const bool linkedFolder = entry.kind == platform::EntryKind::linkedFolder;
    if (recursive && folder) contents.subfolders.push_back({entry.name, false});
    else if (isPatchName(entry.name)) contents.patches.push_back({entry.name, failureOf(entry.kind)});
    else if (isNamelessPatch(entry.name))
        contents.patches.push_back(
            {entry.name, ConversionFailure{"the file is named only by its extension", 0, 0, namelessPatchReason()}});
    else if (recursive && linkedFolder) contents.subfolders.push_back({entry.name, true});
    else if (!folder && !linkedFolder) ++tally.otherFiles;
}

// Patches and subfolders alike.
constexpr auto keyOf = [](const auto& entry) { return NaturalKey(entry.name); };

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
    const SharedText below(relative);  // one for every source found in the folder
    if (listing.problem) {
        found.push_back({folder, below, std::nullopt,
                         ConversionFailure{"cannot read the folder: " + listing.problem->words, 0, 0,
                                           unlistedFolderReason()}});
        ++tally.sources;
        return progress == nullptr || progress->keepScanning(tally);
    }
    const FolderContents contents = sortedContents(listing, recursive, tally);
    for (const Entry& patch : contents.patches)
        found.push_back(
            {joinedPath(folder, patch.name), below, std::nullopt, patch.failure, std::nullopt, !patch.failure});
    tally.sources += contents.patches.size();
    if (progress != nullptr && !progress->keepScanning(tally)) return false;
    MirroredNames mirrored(MirroredNames::Compare::heldNames);
    for (const Subfolder& sub : contents.subfolders) {
        const std::string path = joinedPath(folder, sub.name);
        if (sub.linked) {
            found.push_back({path, below, std::nullopt, std::nullopt, std::string(kLinkedFolder)});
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
