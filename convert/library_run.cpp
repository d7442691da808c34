/*
 * Converts a list of patch sources one after another and collects one outcome for each source it
 * gets to. A source passes through the checks in convertOne first, and a problem, an earlier
 * mention or an unreadable file ends it there without stopping the run. The sources share one run
 * record and one working image, so they are handled strictly in order.
 */
#include "convert/library_run.h"

#include "convert/source_paths.h"
#include "convert/sources_seen.h"
#include "platform/files.h"

namespace murik {
namespace {

class SourceDiagnostics final : public DiagnosticSink {
public:
    // Both arguments are kept as references, so the path string and the listener must outlive this
    // object.
    SourceDiagnostics(const std::string& source, LibraryRunListener& listener) : source_(source), listener_(listener) {}
    void diagnostic(const Diagnostic& diagnostic) override { listener_.diagnostic(source_, diagnostic); }

private:
    const std::string& source_;
    LibraryRunListener& listener_;
};

// A patch that cannot be opened would fail at its first integer field; say why instead.
std::optional<ConversionFailure> unreadable(const platform::ReadFile& patch) {
    if (patch.isOpen()) return std::nullopt;
    return ConversionFailure{"cannot read the patch: " + patch.failure()};
}

std::optional<ConversionFailure> prepareFolder(const std::string& folder) {
    const std::string problem = platform::createFolders(folder);
    if (problem.empty()) return std::nullopt;
    return ConversionFailure{"cannot create the folder " + folder + ": " + problem};
}

// What the run knows across its sources.
struct RunRecord {
    // Must stay declared before names, whose initialiser uses it.
    PresetsOnDisk standing;
    PresetNames names{standing};
    SourcesSeen seen;
};

SourceOutcome convertOne(const LibrarySource& source, const LibraryRunOptions& options, RunRecord& run,
                         ParameterImage& working, const ParameterImage& defaults, LibraryRunListener& listener) {
    // The path is filled in first, so the early returns below still say which source they speak
    // of.
    SourceOutcome outcome{source.path, std::nullopt, std::nullopt, {}};
    if (!source.problem.empty()) {
        outcome.failure = ConversionFailure{source.problem};
        return outcome;
    }
    if (const std::optional<std::string> earlier = run.seen.earlierMention(source.path)) {
        outcome.skipped = "given before as " + *earlier;
        return outcome;
    }
    const ConversionJob job{source.path, presetFolderOf(source, options.outputFolder), baseNameOf(source.path),
                            !options.check};
    // Opening the patch comes before creating the folder, so an unreadable patch leaves no new
    // folder behind. A check run skips the folder step altogether.
    outcome.failure = unreadable(platform::ReadFile(source.path));
    if (!outcome.failure && !options.check) outcome.failure = prepareFolder(job.exportFolder);
    if (outcome.failure) return outcome;

    SourceDiagnostics diagnostics(source.path, listener);
    return convertInRun(run.names, working, defaults, job, diagnostics);
}

}  // namespace

std::string presetFolderOf(const LibrarySource& source, const std::string& outputFolder) {
    // A source's own output folder wins whenever it is set, even to an empty string. With top
    // "out" and relative folder "bass", the presets go to "out/bass" on Linux.
    const std::string& top = source.outputFolder ? *source.outputFolder : outputFolder;
    if (source.relativeFolder.empty()) return top;
    return joinedPath(top, source.relativeFolder);
}

std::vector<SourceOutcome> runLibrary(const std::vector<LibrarySource>& sources, const LibraryRunOptions& options,
                                      ParameterImage& working, const ParameterImage& defaults,
                                      LibraryRunListener& listener) {
    RunRecord run;
    std::vector<SourceOutcome> outcomes;
    outcomes.reserve(sources.size());
    for (const LibrarySource& source : sources) {
        // Asked before each source with the number already done: for three sources it gets 0, 1
        // and 2, while fileDone gets 1, 2 and 3. Stopping here leaves fewer outcomes than sources.
        if (!listener.carryOn(outcomes.size(), sources.size())) break;
        outcomes.push_back(convertOne(source, options, run, working, defaults, listener));
        listener.fileDone(outcomes.back(), outcomes.size(), sources.size());
    }
    return outcomes;
}

}  // namespace murik
