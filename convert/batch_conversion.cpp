#include <span>
#include <string>
#include <vector>

#include "convert/batch_operations.h"
#include "convert/batch_summary.h"
#include "convert/preset_file.h"
#include "convert/run_report.h"
#include "convert/source_paths.h"
#include "platform/files.h"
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
        outcomes.push_back({refused, std::nullopt, ConversionFailure{"the path is longer than 255 characters"}, {}});
    PresetNames names;
    MessageBoxDiagnostics diagnostics;
    for (int i = 0; i < batch.sourceCount; ++i) {
        batch.currentSourcePath = batch.sourcePaths[i];
        const std::string source = batch.currentSourcePath.str();
        const ConversionJob job{source, batch.exportFolder.str(), baseNameOf(source), true};
        outcomes.push_back(convertInRun(names, working, defaults, job, diagnostics));
    }
    return outcomes;
}

struct ReportOutcome {
    std::string summaryLine;  // where the report is, or why it is not there; empty after a clean run
    bool failed = false;
};

// Writes the report of a run that needs one; a clean run removes an older one instead, which
// would describe presets since replaced.
ReportOutcome settleReport(const std::string& folder, const std::vector<SourceOutcome>& outcomes,
                           const Clock& clock) {
    const std::string path = folder + platform::pathSeparator() + std::string(kReportFileName);
    if (!needsReport(outcomes)) {
        platform::removeFile(path);  // an older report that cannot go stays; the presets are what count
        return {};
    }
    const std::string text = reportText(clock(), folder, outcomes);
    const std::span bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (const auto problem = writeFileReplacing(path, bytes, "report"))
        return {"The report could not be written to " + path + ": " + *problem, true};
    return {"Report: " + path};
}

}  // namespace

void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults) {
    convertAll(batch, working, defaults, platform::localTimeNow);
}

void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults, const Clock& clock) {
    if (batch.sourceCount < 1 && batch.refusedSources.empty()) return;
    platform::Platform& system = platform::current();
    system.messageBox("Started Converting");
    const std::vector<SourceOutcome> outcomes = convertSources(batch, working, defaults);
    system.messageBox("Finished Converting");

    const ReportOutcome report = settleReport(batch.exportFolder.str(), outcomes, clock);
    // a report that could not be written is told even when nothing else would be
    if (needsSummary(outcomes) || report.failed) system.messageBox(summaryText(outcomes, report.summaryLine));
}

}  // namespace murik
