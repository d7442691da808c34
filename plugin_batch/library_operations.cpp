/*
 * Carries out the two operations on dropped sources: a scan that replaces the current choice, and
 * a run that converts it. Each wraps the caller's OperationProgress in a listener that writes
 * statusText first and asks carryOn second, so the text shown between two steps is up to date and
 * a false answer is passed on to the scan or run. The choice travels from one operation to the
 * other in the batch's droppedSources and droppedFolders.
 */
#include "plugin_batch/library_operations.h"

#include "batch/dropped_library.h"
#include "batch/library_run.h"
#include "platform/platform.h"
#include "plugin_batch/batch_summary.h"
#include "plugin_batch/library_texts.h"
#include "plugin_batch/noted_run.h"

namespace murik {
namespace {

class ScanShown final : public ScanProgress {
public:
    ScanShown(BatchState& batch, OperationProgress& progress) : batch_(batch), progress_(progress) {}
    bool keepScanning(const ScanTally& tally) override {
        batch_.statusText = scanningText(tally.sources);
        return progress_.carryOn();
    }

private:
    BatchState& batch_;
    OperationProgress& progress_;
};

class RunShown final : public NotedRun {
public:
    RunShown(BatchState& batch, OperationProgress& progress) : batch_(batch), progress_(progress) {}
    // the host's messages are handled at each source, which may wait on anything
    bool mayWait(ListenerCall call) const override { return call == ListenerCall::carryOn; }
    bool carryOn(std::size_t done, std::size_t total) override {
        // done counts the sources already behind, so the one about to start is the next: with 0 of
        // 7 done the text says "Converting 1 of 7".
        batch_.statusText = convertingText(done + 1, total);
        return progress_.carryOn();
    }
    void diagnostic(const std::string&, const Diagnostic&) override {}
    void fileDone(const SourceOutcome&, std::size_t, std::size_t) override {}

private:
    BatchState& batch_;
    OperationProgress& progress_;
};

// A failure decides first, whatever the other fields hold; written needs a summary line and a
// report that is not marked as kept.
ReportState reportState(const ReportOutcome& report) {
    if (report.failed) return ReportState::notWritten;
    return report.summaryLine.empty() || report.kept ? ReportState::none : ReportState::written;
}

}  // namespace

void chooseDroppedSources(BatchState& batch, const std::vector<std::string>& paths, OperationProgress& progress) {
    ScanShown shown(batch, progress);
    DroppedLibrary dropped = scanDropped(paths, shown);
    batch.statusText.clear();
    // Up to here only statusText has changed. The old choice is replaced further down, once the
    // scan has run to its end and found at least one source.
    if (!dropped.complete) return;
    if (dropped.sources.empty()) {
        if (!progress.closing())
            platform::current().messageBox("No .repatch file was found in what was dropped, so the choice stays as it was.");
        return;
    }
    batch.sourceCount = 0;
    batch.refusedSources.clear();
    // Must come before the two moves below, which empty the lists this text is made from.
    batch.fileListText = droppedChoiceText(dropped);
    batch.droppedSources = std::move(dropped.sources);
    batch.droppedFolders = std::move(dropped.folders);
}

void convertDroppedSources(BatchState& batch, ParameterImage& working, const ParameterImage& defaults,
                           OperationProgress& progress, const Clock& clock) {
    if (batch.droppedSources.empty()) return;
    platform::Platform& system = platform::current();
    system.messageBox("Started Converting");
    const std::string folder = batch.exportFolder.str();
    RunShown shown(batch, progress);
    const LibraryRunOptions library{.outputFolder = folder, .folders = batch.droppedFolders};
    const std::vector<SourceOutcome> outcomes = runLibrary(batch.droppedSources, library, working, defaults, shown);
    // The notes are filled by the listener's callbacks during the run, so they are read only after
    // runLibrary has returned.
    const ReportOutcome report = settleReport(folder, outcomes, clock, shown.notes());
    // Both sizes are passed on because a run that was stopped leaves fewer outcomes than there are
    // dropped sources. The text replaces the last progress line, also when the plug-in is closing
    // and no box follows.
    batch.statusText = runOutcomeText(outcomes, batch.droppedSources.size(), reportState(report));
    if (!progress.closing())
        system.messageBox(
            libraryFinishedText(outcomes, batch.droppedSources.size(), report.summaryLine, shown.notes()));
}

}  // namespace murik
