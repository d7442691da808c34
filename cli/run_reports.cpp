#include "cli/run_reports.h"

#include "batch/run_report.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

struct ReportPlace {
    std::string folder;
    std::vector<FileReport> files;
};

std::vector<ReportPlace> placesOf(const SourcePlan& plan, const Options& options, const std::vector<FileReport>& files) {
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

std::size_t removedBelow(const std::string& folder, const RemovedTemporaries& temporaries) {
    std::size_t count = 0;
    for (const auto& [where, removed] : temporaries)
        if (where.starts_with(folder)) count += removed;
    return count;
}

ReportOutcome settleIn(const ReportPlace& place, const RemovedTemporaries& temporaries, const Clock& clock) {
    // every source may have failed before its folder was made
    if (needsReport(place.files)) {
        if (const std::string problem = platform::createFolders(place.folder); !problem.empty()) {
            const std::string path = reportPathIn(place.folder);
            return {"The report could not be written to " + path + ": " + problem, true, path, problem};
        }
    }
    return settleReport(place.folder, place.files, clock, removedBelow(place.folder, temporaries));
}

}  // namespace

std::vector<ReportOutcome> settleReports(const SourcePlan& plan, const Options& options,
                                         const std::vector<FileReport>& files, const RemovedTemporaries& temporaries,
                                         const Clock& clock) {
    if (options.noReport) return {};
    std::vector<ReportOutcome> reports;
    for (const ReportPlace& place : placesOf(plan, options, files)) {
        if (!options.check) reports.push_back(settleIn(place, temporaries, clock));
        else if (ReportOutcome obstacle = reportObstacle(place.folder, place.files); !obstacle.path.empty())
            reports.push_back(std::move(obstacle));
    }
    return reports;
}

}  // namespace murik::cli
