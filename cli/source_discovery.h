#pragma once
// Turns the paths on the command line into the list of patches to convert.

#include <string>
#include <vector>

#include "batch/library_scan.h"

namespace murik::cli {

// Files are taken as given (whatever their extension); a folder contributes its .repatch files
// (the extension in any case), sorted by name, and with `recursive` those of its subfolders,
// each subfolder sorted before the next (batch/library_scan.h). With several folders among
// the paths, each one's presets go into a subfolder named after it (treeFolders); a lone
// folder's go straight into the output folder. A path that does not exist stays in the list, so
// that its failure is reported, and so does a folder that cannot be read, with its problem.
std::vector<LibrarySource> findSources(const std::vector<std::string>& paths, bool recursive);

}  // namespace murik::cli
