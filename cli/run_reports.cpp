#include "cli/run_reports.h"

#include "batch/run_report.h"
#include "convert/path_normalisation.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

// The outcomes of the sources whose presets go where `destination` says, in order.
std::vector<SourceOutcome> filesOf(const Destination& destination, const SourcePlan& plan,
                                   const std::vector<SourceOutcome>& files) {
    std::vector<SourceOutcome> going;
    for (std::size_t i = 0; i < files.size() && i < plan.sources.size(); ++i)
        if (plan.sources[i].outputFolder == destination.presets) going.push_back(files[i]);
    return going;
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

ReportOutcome settleIn(const std::string& folder, const std::vector<SourceOutcome>& files, const NotesByFolder& notes,
                       const Clock& clock) {
    const RunNotes told = notesBelow(folder, notes);
    // every source may have failed before its folder was made
    if (needsReport(files, told)) {
        if (const std::optional<Problem> problem = platform::createFolders(folder)) {
            const std::string path = reportPathIn(folder);
            return {"The report could not be written to " + path + ": " + problem->words, true, path, problem};
        }
    }
    return settleReport(folder, files, clock, told);
}

// The report of `files` in `folder`, or checking what would keep it from being written.
void settleInto(std::vector<ReportOutcome>& reports, const std::string& folder, const std::vector<SourceOutcome>& files,
                const Options& options, const NotesByFolder& notes, const Clock& clock) {
    if (!options.check) reports.push_back(settleIn(folder, files, notes, clock));
    else if (ReportOutcome obstacle = reportObstacle(folder, files); !obstacle.path.empty())
        reports.push_back(std::move(obstacle));
}

}  // namespace

std::vector<ReportOutcome> settleReports(const SourcePlan& plan, const Options& options,
                                         const std::vector<SourceOutcome>& files, const NotesByFolder& notes,
                                         const Clock& clock) {
    if (options.noReport) return {};
    std::vector<ReportOutcome> reports;
    // with one place its report is told from the outcomes themselves, without a copy of them
    if (plan.destinations.empty()) settleInto(reports, options.outputFolder, files, options, notes, clock);
    for (const Destination& destination : plan.destinations)
        settleInto(reports, destination.presets, filesOf(destination, plan, files), options, notes, clock);
    return reports;
}

}  // namespace murik::cli
