#include "batch/run_conversion.h"

namespace murik {
namespace {

class Recording final : public DiagnosticSink {
public:
    Recording(std::vector<Diagnostic>& into, DiagnosticSink& next) : into_(into), next_(next) {}
    void diagnostic(const Diagnostic& diagnostic) override {
        into_.push_back(diagnostic);
        next_.diagnostic(diagnostic);
    }

private:
    std::vector<Diagnostic>& into_;
    DiagnosticSink& next_;
};

}  // namespace

SourceOutcome convertInRun(PresetFolders& folders, ParameterImage& working, const ParameterImage& defaults,
                           const ConversionJob& job, std::istream* patch, DiagnosticSink& diagnostics) {
    SourceOutcome outcome{job.sourcePath, std::nullopt, std::nullopt, {}};
    Recording recording(outcome.diagnostics, diagnostics);
    const EncodedPreset encoded = patch != nullptr ? encodePatch(working, defaults, *patch, job, recording)
                                                   : encodePatch(working, defaults, job, recording);
    outcome.failure = encoded.failure;
    if (!outcome.failure) {
        Placed placed = folders.place(job.exportFolder, job.presetName, job.sourcePath, encoded.bytes);
        outcome.failure = std::move(placed.failure);
        if (!outcome.failure) {
            outcome.preset = placed.placement.path;
            outcome.placement = std::move(placed.placement);
        }
    }
    if (outcome.failure) outcome.keptPreset = folders.earlierPreset(job.exportFolder, job.sourcePath);
    return outcome;
}

}  // namespace murik
