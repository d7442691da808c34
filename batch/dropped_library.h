#pragma once
// What files and folders dropped on the plug-in's editor give to convert: the dropped patches
// (the extension in any case) sorted by name, then each dropped folder's tree, the folders
// sorted by name, each scanned as murik-convert --recursive scans it (library_scan.h). So a
// drop of one folder gives the run that command gives for it; with several folders, each one's
// presets go into a subfolder named after it (treeFolders).

#include <cstddef>
#include <string>
#include <vector>

#include "batch/library_scan.h"

namespace murik {

struct DroppedLibrary {
    std::vector<LibrarySource> sources;  // in run order
    std::vector<std::string> patches;    // the dropped patch files, sorted by name
    std::vector<std::string> folders;    // the dropped folders, sorted by name
    std::size_t otherFiles = 0;          // dropped files, and files in the folders, that are no patches
    bool complete = true;                // false when the progress stopped the scan
};

// Whether a drag holds anything to convert: a patch file or a folder. Names are looked at
// first, so a drag of patches asks the file system nothing; of other paths only the first
// thousand are asked whether they are folders.
bool holdsSources(const std::vector<std::string>& paths);

// Whether a drag holds exactly one folder.
bool holdsOneFolder(const std::vector<std::string>& paths);

DroppedLibrary scanDropped(const std::vector<std::string>& paths, ScanProgress& progress);

}  // namespace murik
