#include "plugin_batch/batch_conversion.h"

#include <string>
#include <vector>

#include "batch/library_run.h"
#include "convert/failure_reasons.h"
#include "platform/platform.h"
#include "plugin_batch/batch_summary.h"
#include "plugin_batch/noted_run.h"

namespace murik {
namespace {

// The dialog's run as the plug-in has always shown it: no progress, and each value out of range
// in a box that holds its code and nothing else.
class ListRunShown final : public NotedRun {
public:
    ListRunShown(BatchState& batch, std::size_t refused) : batch_(batch), refused_(refused) {}
    // only the box of a value out of range waits, for the person
    bool mayWait(ListenerCall call) const override { return call == ListenerCall::diagnostic; }
    bool carryOn(std::size_t done, std::size_t) override {
        if (done >= refused_) batch_.currentSourcePath = batch_.sourcePaths[done - refused_];
        return true;
    }
    void diagnostic(const std::string&, const Diagnostic& diagnostic) override {
        platform::current().messageBox(std::to_string(diagnostic.code));
    }
    void fileDone(const SourceOutcome&, std::size_t, std::size_t) override {}

private:
    BatchState& batch_;
    std::size_t refused_;  // the sources refused when they were chosen, which come first
};

// Those refused when they were chosen, each failing with why, then the list in its order, each
// preset straight into the export folder.
std::vector<LibrarySource> listedSources(const BatchState& batch) {
    std::vector<LibrarySource> sources;
    for (const std::string& refused : batch.refusedSources)
        sources.push_back(
            {refused, "", std::nullopt, ConversionFailure{"the path is longer than 255 characters", 0, 0, longPathReason()}});
    for (int i = 0; i < batch.sourceCount; ++i) sources.push_back({batch.sourcePaths[i].str(), ""});
    return sources;
}

}  // namespace

void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults) {
    convertAll(batch, working, defaults, platform::localTimeNow);
}

void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults, const Clock& clock) {
    if (batch.sourceCount < 1 && batch.refusedSources.empty()) return;
    platform::Platform& system = platform::current();
    system.messageBox("Started Converting");
    const std::string folder = batch.exportFolder.str();
    // one patch at a time, each read in its turn: a value out of range waits in a box for the
    // person, who may change the patches meanwhile, and a list of at most 256 gains nothing ahead
    const LibraryRunOptions asListed{
        .outputFolder = folder, .oncePerFile = false, .openedFirst = false, .foldersMade = false, .jobs = 1};
    ListRunShown shown(batch, batch.refusedSources.size());
    const std::vector<SourceOutcome> outcomes = runLibrary(listedSources(batch), asListed, working, defaults, shown);
    system.messageBox("Finished Converting");

    const ReportOutcome report = settleReport(folder, outcomes, clock, shown.notes());
    // a report that could not be written is told even when nothing else would be, and so are
    // removed temporaries and a record that could not be read
    if (needsSummary(outcomes, shown.notes()) || report.failed)
        system.messageBox(summaryText(outcomes, report.summaryLine, shown.notes()));
}

}  // namespace murik
