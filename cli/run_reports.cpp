#include "cli/run_reports.h"

#include "batch/run_report.h"
#include "convert/path_normalisation.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

struct ReportPlace {
    std::string folder;
    std::vector<SourceOutcome> files;
};

std::vector<ReportPlace> placesOf(const SourcePlan& plan, const Options& options, const std::vector<SourceOutcome>& files) {
    if (plan.destinations.empty()) return {{options.outputFolder, files}};
    std::vector<ReportPlace> places;
    for (const Destination& destination : plan.destinations) {
        ReportPlace place{destination.presets, {}};
        for (std::size_t i = 0; i < files.size() && i < plan.sources.size(); ++i)
            if (plan.sources[i].outputFolder == destination.presets) place.files.push_back(files[i]);
        places.push_back(std::move(place));
    }
    return places;
}

// By whole names: "X (Murik presets) (Murik presets)" is not below "X (Murik presets)".
bool below(const std::string& path, const std::string& folder) {
    const PathStyle style = systemPathStyle();
    return liesBelow(comparedPath(normalisedPath(path), style), comparedPath(normalisedPath(folder), style), style);
}

RunNotes notesBelow(const std::string& folder, const NotesByFolder& notes) {
    RunNotes found;
    for (const auto& [where, removed] : notes.temporaries)
        if (below(where, folder)) found.temporariesRemoved += removed;
    for (const Orphan& orphan : notes.run.orphans)
        if (below(orphan.preset, folder)) found.orphans.push_back(orphan);
    for (const std::string& where : notes.run.unreadableRecords)
        if (below(where, folder)) found.unreadableRecords.push_back(where);
    return found;
}

ReportOutcome settleIn(const ReportPlace& place, const NotesByFolder& notes, const Clock& clock) {
    const RunNotes told = notesBelow(place.folder, notes);
    // every source may have failed before its folder was made
    if (needsReport(place.files, told)) {
        if (const std::optional<Problem> problem = platform::createFolders(place.folder)) {
            const std::string path = reportPathIn(place.folder);
            return {"The report could not be written to " + path + ": " + problem->words, true, path, problem};
        }
    }
    return settleReport(place.folder, place.files, clock, told);
}

}  // namespace

std::vector<ReportOutcome> settleReports(const SourcePlan& plan, const Options& options,
                                         const std::vector<SourceOutcome>& files, const NotesByFolder& notes,
                                         const Clock& clock) {
    if (options.noReport) return {};
    std::vector<ReportOutcome> reports;
    for (const ReportPlace& place : placesOf(plan, options, files)) {
        if (!options.check) reports.push_back(settleIn(place, notes, clock));
        else if (ReportOutcome obstacle = reportObstacle(place.folder, place.files); !obstacle.path.empty())
            reports.push_back(std::move(obstacle));
    }
    return reports;
}

}  // namespace murik::cli
