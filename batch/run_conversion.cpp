#include "batch/run_conversion.h"

#include <utility>

#include "convert/failure_reasons.h"
#include "convert/preset_path.h"
#include "platform/files.h"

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

SourceOutcome convertInRun(PresetNames& names, ParameterImage& working, const ParameterImage& defaults,
                           ConversionJob job, DiagnosticSink& diagnostics) {
    SourceOutcome outcome{job.sourcePath, std::nullopt, std::nullopt, {}};
    const PresetName name = names.nameFor(job.exportFolder, job.presetName);
    if (name.fileName != name.wanted) job.fileName = name.fileName;
    // a link where the preset goes is the user's: never written through, nor replaced
    if (const std::string target = presetPathNamed(job.exportFolder, name.fileName).path; platform::isLink(target)) {
        outcome.failure = ConversionFailure{"could not write " + name.fileName + ": " + target + " is a link", 0, 0,
                                            linkInExportFolderReason(target)};
        return outcome;
    }
    Recording recording(outcome.diagnostics, diagnostics);
    const ConversionResult result = convertPatch(working, defaults, job, recording);
    outcome.failure = result.failure;
    if (!result.converted()) return outcome;
    names.take(job.exportFolder, name.fileName);
    outcome.preset = result.presetPath;
    outcome.replaced = name.replacesOwnPreset;
    if (name.wantedTakenInRun || name.wantedHeldOnDisk) {
        // named in the holder's spelling, which is the file that stands there
        outcome.renamedFrom = presetPathNamed(job.exportFolder, name.holder).path;
        outcome.nameWasTaken = name.wantedTakenInRun;
        outcome.nameHeldByOtherPatch = name.wantedHeldOnDisk;
    } else if (const std::string device = presetPath(job.exportFolder, job.presetName).renamedFrom; !device.empty()) {
        outcome.renamedFrom = device;  // also where the folder spells its own older preset's name otherwise
    }
    return outcome;
}

}  // namespace murik
