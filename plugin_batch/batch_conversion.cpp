#include "plugin_batch/batch_conversion.h"

#include <string>
#include <vector>

#include "batch/report_file.h"
#include "batch/run_notes.h"
#include "convert/failure_reasons.h"
#include "convert/source_paths.h"
#include "platform/platform.h"
#include "plugin_batch/batch_summary.h"

namespace murik {
namespace {

// The plug-in's diagnostic box holds the code and nothing else.
class MessageBoxDiagnostics final : public DiagnosticSink {
public:
    void diagnostic(const Diagnostic& diagnostic) override {
        platform::current().messageBox(std::to_string(diagnostic.code));
    }
};

class CollectedNotes final : public FolderNotes {
public:
    explicit CollectedNotes(RunNotes& notes) : notes_(notes) {}
    void recordUnreadable(const std::string& folder) override { notes_.unreadableRecords.push_back(folder); }
    void temporariesRemoved(const std::string&, std::size_t count) override { notes_.temporariesRemoved += count; }

private:
    RunNotes& notes_;
};

// Every source in list order, after those refused when they were chosen, named and recorded
// in the export folder as a library run does it (preset_folders.h).
std::vector<SourceOutcome> convertSources(BatchState& batch, ParameterImage& working, const ParameterImage& defaults,
                                          RunNotes& notes) {
    std::vector<SourceOutcome> outcomes;
    for (const std::string& refused : batch.refusedSources)
        outcomes.push_back({refused, std::nullopt, ConversionFailure{"the path is longer than 255 characters", 0, 0, longPathReason()}, {}});
    CollectedNotes collected(notes);
    PresetFolders folders(false, collected);
    MessageBoxDiagnostics diagnostics;
    for (int i = 0; i < batch.sourceCount; ++i) {
        batch.currentSourcePath = batch.sourcePaths[i];
        const std::string source = batch.currentSourcePath.str();
        const ConversionJob job{source, batch.exportFolder.str(), baseNameOf(source), true};
        outcomes.push_back(convertInRun(folders, working, defaults, job, diagnostics));
    }
    return outcomes;
}

}  // namespace

void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults) {
    convertAll(batch, working, defaults, platform::localTimeNow);
}

void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults, const Clock& clock) {
    if (batch.sourceCount < 1 && batch.refusedSources.empty()) return;
    platform::Platform& system = platform::current();
    system.messageBox("Started Converting");
    RunNotes notes;
    const std::vector<SourceOutcome> outcomes = convertSources(batch, working, defaults, notes);
    system.messageBox("Finished Converting");

    const ReportOutcome report = settleReport(batch.exportFolder.str(), outcomes, clock, notes);
    // a report that could not be written is told even when nothing else would be, and so are
    // removed temporaries and a record that could not be read
    if (needsSummary(outcomes, notes) || report.failed)
        system.messageBox(summaryText(outcomes, report.summaryLine, notes));
}

}  // namespace murik
