#include <string>
#include <vector>

#include "convert/batch_operations.h"
#include "convert/conversion.h"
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

constexpr std::size_t kFailuresListed = 20;  // a longer list would not fit on the screen

std::string describe(const std::string& source, const ConversionFailure& failure) {
    std::string line = source + ": " + failure.text;
    if (failure.field != 0)
        line += " (field " + std::to_string(failure.field) + ", line " + std::to_string(failure.line) + ")";
    return line;
}

std::string failureSummary(const std::vector<std::string>& failures) {
    std::string text = std::to_string(failures.size()) + (failures.size() == 1 ? " file was" : " files were") +
                       " not converted:";
    for (std::size_t i = 0; i < failures.size() && i < kFailuresListed; ++i) text += "\n" + failures[i];
    if (failures.size() > kFailuresListed)
        text += "\n... and " + std::to_string(failures.size() - kFailuresListed) + " more";
    return text;
}

}  // namespace

void convertAll(BatchState& batch, ParameterImage& working, const ParameterImage& defaults) {
    if (batch.sourceCount < 1 && batch.refusedSources.empty()) return;
    platform::Platform& system = platform::current();
    system.messageBox("Started Converting");

    std::vector<std::string> failures;
    for (const std::string& refused : batch.refusedSources)
        failures.push_back(describe(refused, {"the path is longer than 255 characters"}));
    MessageBoxDiagnostics diagnostics;
    for (int i = 0; i < batch.sourceCount; ++i) {
        batch.currentSourcePath = batch.sourcePaths[i];
        const std::string source = batch.currentSourcePath.str();
        const ConversionJob job{source, batch.exportFolder.str(), baseNameOf(source), true};
        const ConversionResult result = convertPatch(working, defaults, job, diagnostics);
        if (!result.converted()) failures.push_back(describe(source, *result.failure));
    }

    system.messageBox("Finished Converting");
    if (!failures.empty()) system.messageBox(failureSummary(failures));
}

}  // namespace murik
