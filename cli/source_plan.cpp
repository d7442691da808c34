/*
 * Decides which patches a run converts and where their presets go. Wildcards are expanded first;
 * then a drop in Explorer without --out gives each source a presets folder and records the
 * destinations, while any other run leaves the destinations empty, which settleReports reads as
 * one report in the output folder.
 */
#include "cli/source_plan.h"

#include "cli/explorer_drops.h"
#include "cli/wildcards.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

std::vector<std::string> expandedPaths(const std::vector<std::string>& paths, const Start& start,
                                       std::vector<std::string>& unmatched) {
    if (!start.expandWildcards) return paths;
    std::vector<std::string> expanded;
    for (const std::string& path : paths) {
        if (!hasWildcard(path)) {
            expanded.push_back(path);
            continue;
        }
        // A pattern without matches adds no source and is kept in `unmatched` instead.
        const std::vector<std::string> matches = expandWildcard(path);
        if (matches.empty()) unmatched.push_back(path);
        expanded.insert(expanded.end(), matches.begin(), matches.end());
    }
    return expanded;
}

void planBesideDrops(const std::vector<std::string>& paths, SourcePlan& plan) {
    // Empty until the first dropped file sets it; later files share that folder. Dropping a file,
    // a folder and another file gives two destinations, not three.
    std::string filesFolder;
    for (const std::string& path : paths) {
        if (platform::isFolder(path)) {
            const std::string presets = presetsFolderBeside(path);
            plan.destinations.push_back({path, true, presets});
            // Searched one folder at a time, so that its sources can be given its own presets
            // folder.
            for (LibrarySource& source : findSources({path}, true)) {
                source.outputFolder = presets;
                plan.sources.push_back(std::move(source));
            }
            continue;
        }
        if (filesFolder.empty()) {
            filesFolder = presetsFolderForFiles(path);
            plan.destinations.push_back({path, false, filesFolder});
        }
        plan.sources.push_back({path, "", filesFolder});
    }
}

// Stops a scan at the first folder after which anything was found.
class FirstFound final : public ScanProgress {
public:
    bool keepScanning(const ScanTally& tally) override { return tally.sources == 0; }
};

// Whether anything lies below `folder`: the scan ends at the first it finds, so that a drive's
// root is not walked whole only to say so.
bool holdsAnythingBelow(const std::string& folder) {
    std::vector<LibrarySource> found;
    ScanTally tally;
    FirstFound first;
    scanFolder(folder, "", true, found, tally, &first);
    return !found.empty();
}

// The deep scan comes last in the test, so it runs just for folders that yield nothing at their
// top level.
std::vector<std::string> foldersWithPatchesBelowOnly(const std::vector<std::string>& paths) {
    std::vector<std::string> folders;
    for (const std::string& path : paths)
        if (platform::isFolder(path) && findSources({path}, false).empty() && holdsAnythingBelow(path))
            folders.push_back(path);
    return folders;
}

}  // namespace

SourcePlan planSources(const Options& options, const Start& start) {
    SourcePlan plan;
    const std::vector<std::string> paths = expandedPaths(options.paths, start, plan.unmatched);
    if (start.fromExplorer && !options.outputFolderGiven) {
        planBesideDrops(paths, plan);
    } else {
        // A drop with --out given lands here and still takes in subfolders.
        const bool recursive = options.recursive || start.fromExplorer;
        plan.sources = findSources(paths, recursive);
        // A recursive run has already taken in what lies below, so there is nothing to point out.
        if (!recursive) plan.patchesBelowOnly = foldersWithPatchesBelowOnly(paths);
    }
    plan.sources.shrink_to_fit();  // kept for the whole run: without the room their growing left
    return plan;
}

}  // namespace murik::cli
