#include "convert/library_run.h"

#include "convert/failure_reasons.h"
#include "convert/source_paths.h"
#include "platform/files.h"

namespace murik {
namespace {

class SourceDiagnostics final : public DiagnosticSink {
public:
    SourceDiagnostics(const std::string& source, LibraryRunListener& listener) : source_(source), listener_(listener) {}
    void diagnostic(const Diagnostic& diagnostic) override { listener_.diagnostic(source_, diagnostic); }

private:
    const std::string& source_;
    LibraryRunListener& listener_;
};

// A patch that cannot be opened would fail at its first integer field; say why instead.
std::optional<ConversionFailure> unreadable(const std::string& path, const platform::ReadFile& patch) {
    if (patch.isOpen()) return std::nullopt;
    const std::string reason = platform::isFolder(path) ? folderReason() : unopenedPatchReason();
    return ConversionFailure{"cannot read the patch: " + patch.failure(), 0, 0, reason};
}

// Checking, the folder is not made: what would keep it from being made is told instead.
std::optional<ConversionFailure> prepareFolder(const std::string& folder, bool check) {
    const std::string problem = check ? platform::folderObstacle(folder) : platform::createFolders(folder);
    if (problem.empty()) return std::nullopt;
    return ConversionFailure{"cannot create the folder " + folder + ": " + problem, 0, 0, presetFolderReason()};
}

SourceOutcome convertOne(const LibrarySource& source, const LibraryRunOptions& options, PresetNames& names,
                         ParameterImage& working, const ParameterImage& defaults, LibraryRunListener& listener) {
    SourceOutcome outcome{source.path, std::nullopt, std::nullopt, {}};
    if (!source.problem.empty()) {
        outcome.failure = ConversionFailure{source.problem, 0, 0, unlistedFolderReason()};
        return outcome;
    }
    const ConversionJob job{source.path, presetFolderOf(source, options.outputFolder), baseNameOf(source.path),
                            !options.check};
    outcome.failure = unreadable(source.path, platform::ReadFile(source.path));
    if (!outcome.failure) outcome.failure = prepareFolder(job.exportFolder, options.check);
    if (outcome.failure) return outcome;

    SourceDiagnostics diagnostics(source.path, listener);
    return convertInRun(names, working, defaults, job, diagnostics);
}

}  // namespace

std::string presetFolderOf(const LibrarySource& source, const std::string& outputFolder) {
    const std::string& top = source.outputFolder ? *source.outputFolder : outputFolder;
    if (source.relativeFolder.empty()) return top;
    return top + platform::pathSeparator() + source.relativeFolder;
}

std::vector<SourceOutcome> runLibrary(const std::vector<LibrarySource>& sources, const LibraryRunOptions& options,
                                      ParameterImage& working, const ParameterImage& defaults,
                                      LibraryRunListener& listener) {
    PresetNames names;
    std::vector<SourceOutcome> outcomes;
    outcomes.reserve(sources.size());
    for (const LibrarySource& source : sources) {
        if (!listener.carryOn(outcomes.size(), sources.size())) break;
        outcomes.push_back(convertOne(source, options, names, working, defaults, listener));
        listener.fileDone(outcomes.back(), outcomes.size(), sources.size());
    }
    return outcomes;
}

}  // namespace murik
