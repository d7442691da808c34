#include <string>
#include <vector>

#include "batch/batch_operations.h"
#include "batch/batch_summary.h"
#include "batch/dead_temporaries.h"
#include "batch/report_file.h"
#include "convert/failure_reasons.h"
#include "convert/source_paths.h"
#include "platform/platform.h"

namespace murik {
namespace {

// The plug-in's diagnostic box holds the code and nothing else.
class MessageBoxDiagnostics final : public DiagnosticSink {
public:
    void diagnostic(const Diagnostic& diagnostic) override {
        platform::current().messageBox(std::to_string(diagnostic.code));
    }
};

// Every source in list order, after those refused when they were chosen.
std::vector<SourceOutcome> convertSources(BatchState& batch, ParameterImage& working, const ParameterImage& defaults) {
    std::vector<SourceOutcome> outcomes;
    for (const std::string& refused : batch.refusedSources)
        outcomes.push_back({refused, std::nullopt, ConversionFailure{"the path is longer than 255 characters", 0, 0, longPathReason()}, {}});
    PresetsOnDisk standing;
    PresetNames names(standing);  // its folders compare in their normal form; the export folder stays as chosen
    MessageBoxDiagnostics diagnostics;
    for (int i = 0; i < batch.sourceCount; ++i) {
        batch.currentSourcePath = batch.sourcePaths[i];
        const std::string source = batch.currentSourcePath.str();
        const ConversionJob job{source, batch.exportFolder.str(), baseNameOf(source), true};
        outcomes.push_back(convertInRun(names, working, defaults, job, diagnostics));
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
    const std::size_t removed = batch.sourceCount > 0 ? removeDeadTemporaries(batch.exportFolder.str()) : 0;
    const std::vector<SourceOutcome> outcomes = convertSources(batch, working, defaults);
    system.messageBox("Finished Converting");

    const ReportOutcome report = settleReport(batch.exportFolder.str(), outcomes, clock, removed);
    // a report that could not be written is told even when nothing else would be, and so are
    // removed temporaries
    if (needsSummary(outcomes) || report.failed || removed > 0)
        system.messageBox(summaryText(outcomes, report.summaryLine, removed));
}

}  // namespace murik
