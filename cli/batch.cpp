#include "cli/batch.h"

#include "convert/source_paths.h"
#include "platform/files.h"
#include "plugin/default_image.h"

namespace murik::cli {
namespace {

class CollectingSink final : public DiagnosticSink {
public:
    CollectingSink(const std::string& source, FileReport& report, const BatchCallbacks& callbacks)
        : source_(source), report_(report), callbacks_(callbacks) {}

    void diagnostic(const Diagnostic& diagnostic) override {
        report_.diagnostics.push_back(diagnostic);
        if (callbacks_.onDiagnostic) callbacks_.onDiagnostic(source_, diagnostic);
    }

private:
    const std::string& source_;
    FileReport& report_;
    const BatchCallbacks& callbacks_;
};

std::string exportFolderFor(const Source& source, const Options& options) {
    if (source.relativeFolder.empty()) return options.outputFolder;
    return options.outputFolder + platform::pathSeparator() + source.relativeFolder;
}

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

FileReport convertOne(const Source& source, const Options& options, const BatchCallbacks& callbacks,
                      const ParameterImage& defaults, ParameterImage& working) {
    FileReport report{source.path, std::nullopt, std::nullopt, {}};
    if (!source.problem.empty()) {
        report.failure = ConversionFailure{source.problem};
        return report;
    }
    const ConversionJob job{source.path, exportFolderFor(source, options), baseNameOf(source.path), !options.check};
    platform::ReadFile patch(source.path);
    report.failure = unreadable(patch);
    if (!report.failure && !options.check) report.failure = prepareFolder(job.exportFolder);
    if (report.failure) return report;

    CollectingSink sink(source.path, report, callbacks);
    const ConversionResult result = convertPatch(working, defaults, patch.stream(), job, sink);
    report.failure = result.failure;
    if (result.converted()) report.preset = result.presetPath;
    return report;
}

}  // namespace

std::vector<FileReport> runBatch(const std::vector<Source>& sources, const Options& options,
                                 const BatchCallbacks& callbacks) {
    const ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};
    std::vector<FileReport> reports;
    reports.reserve(sources.size());
    for (const Source& source : sources) {
        reports.push_back(convertOne(source, options, callbacks, defaults, working));
        if (callbacks.onFileDone) callbacks.onFileDone(reports.back(), reports.size(), sources.size());
    }
    return reports;
}

}  // namespace murik::cli
