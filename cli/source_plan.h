#pragma once
// From the paths of the command line to the patches to convert and where each preset goes,
// with what the user should hear about it before the conversion starts.

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/source_discovery.h"
#include "cli/start.h"

namespace murik::cli {

struct Destination {
    std::string dropped;  // a dropped folder, or the first of the dropped files
    bool folder = false;
    std::string presets;  // where their presets go
};

struct SourcePlan {
    std::vector<LibrarySource> sources;
    std::vector<Destination> destinations;    // only for drops in Explorer
    std::vector<std::string> unmatched;       // wildcard patterns that matched no patch
    std::vector<std::string> patchesBelowOnly;  // folders, given without --recursive, whose patches all lie in subfolders
};

// Started from Explorer, dropped folders are taken with their subfolders and, without --out,
// their presets go beside them; from a console every path is taken as given, folders with
// their subfolders only when asked.
SourcePlan planSources(const Options& options, const Start& start);

}  // namespace murik::cli
