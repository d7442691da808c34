#pragma once
// Finding the patches of a library in its folders: each folder's .repatch files (the extension
// in any case) in natural order (batch/natural_order.h), then, subfolder by subfolder in that
// order, those of its subfolders. A linked folder or a junction inside is never entered, so a
// link back up the tree cannot make the scan endless; with the subfolders it is listed, as
// skipped. An entry named as a patch that is no file to read (a fifo, a device, a link to nothing
// or to a folder, a folder when the scan does not recurse) is listed with its problem, so that
// nothing goes missing unsaid. murik-convert and the plug-in's drops both scan through here, so
// they take the same patches in the same order, and the run gives them the same names.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/heap_optional.h"
#include "batch/shared_text.h"
#include "convert/conversion.h"

namespace murik {

// One of these is kept for every source of a run, so what most sources lack is held apart
// (heap_optional.h) and the relative folder is shared by the sources of one folder.
struct LibrarySource {
    std::string path;            // the patch, or a folder that could not be read
    // Where its preset goes below the output folder ("" for the top), in the library's spelling:
    // what the run makes is each name as Windows holds it (library_run.h).
    SharedText relativeFolder;
    HeapOptional<std::string> outputFolder = std::nullopt;  // in place of the run's own output folder
    // why the entry at `path` is no patch that converts, as its conversion would fail
    HeapOptional<ConversionFailure> failure = std::nullopt;
    // why the entry at `path` (a linked folder) is listed but not converted
    HeapOptional<std::string> skipped = std::nullopt;
    bool listedAsFile = false;   // the scan's listing saw a file to read at `path`
};

// How far a scan has come.
struct ScanTally {
    std::size_t sources = 0;     // patches found, and what is listed in their place
    std::size_t otherFiles = 0;  // files found that are no patches
};

class ScanProgress {
public:
    virtual ~ScanProgress() = default;
    // Called after each folder is listed; false stops the scan there.
    virtual bool keepScanning(const ScanTally& tally) = 0;
};

// Appends the patches of `folder`, and with `recursive` those of its subfolders, to `found`,
// each below `relative`. A folder that cannot be listed is appended as a source with its
// problem, so that nothing in it goes missing unsaid; so is an entry that only looks like a
// patch, and with `recursive` a linked folder as skipped. False when `progress` stopped the scan.
bool scanFolder(const std::string& folder, const std::string& relative, bool recursive,
                std::vector<LibrarySource>& found, ScanTally& tally, ScanProgress* progress = nullptr);

// The folder below the output folder that each of `folders` (in run order) goes into: "" for a
// lone folder, whose tree goes straight into the output folder; with several, each the real
// folder's own name (ownFolderName), and a name an earlier one took once Windows holds them
// numbered "Pads (2)", so that no two banks are merged (mirrored_names.h). The subfolders of a
// scanned folder are mirrored by the same rule.
std::vector<std::string> treeFolders(const std::vector<std::string>& folders);

// The last part of a folder's path ("C:\Banks\Pads\" gives "Pads"); a drive's root gives its
// letter ("C:\" gives "C"), and a root without one gives "".
std::string folderNameOf(std::string_view folder);

// The real folder's own name, from its normal form: "." inside Pads is "Pads", ".." its
// parent's name (taken from `currentFolder`, asked only where "." or ".." leave it open).
std::string ownFolderName(std::string_view folder, std::string_view currentFolder);

// folder, a separator unless it ends in one, and name; name alone when folder is "" or ".".
std::string joinedPath(const std::string& folder, const std::string& name);

}  // namespace murik
