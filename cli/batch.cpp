#include "cli/batch.h"

#include "convert/default_image.h"
#include "convert/source_paths.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

class CallbackSink final : public DiagnosticSink {
public:
    CallbackSink(const std::string& source, const BatchCallbacks& callbacks) : source_(source), callbacks_(callbacks) {}

    void diagnostic(const Diagnostic& diagnostic) override {
        if (callbacks_.onDiagnostic) callbacks_.onDiagnostic(source_, diagnostic);
    }

private:
    const std::string& source_;
    const BatchCallbacks& callbacks_;
};

std::string exportFolderFor(const Source& source, const Options& options) {
    const std::string& top = source.outputFolder ? *source.outputFolder : options.outputFolder;
    if (source.relativeFolder.empty()) return top;
    return top + platform::pathSeparator() + source.relativeFolder;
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
                      PresetNames& names, const ParameterImage& defaults, ParameterImage& working) {
    FileReport report{source.path, std::nullopt, std::nullopt, {}};
    if (!source.problem.empty()) {
        report.failure = ConversionFailure{source.problem};
        return report;
    }
    const ConversionJob job{source.path, exportFolderFor(source, options), baseNameOf(source.path), !options.check};
    report.failure = unreadable(platform::ReadFile(source.path));
    if (!report.failure && !options.check) report.failure = prepareFolder(job.exportFolder);
    if (report.failure) return report;

    CallbackSink sink(source.path, callbacks);
    return convertInRun(names, working, defaults, job, sink);
}

}  // namespace

std::vector<FileReport> runBatch(const std::vector<Source>& sources, const Options& options,
                                 const BatchCallbacks& callbacks) {
    const ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};
    PresetNames names;
    std::vector<FileReport> reports;
    reports.reserve(sources.size());
    for (const Source& source : sources) {
        reports.push_back(convertOne(source, options, callbacks, names, defaults, working));
        if (callbacks.onFileDone) callbacks.onFileDone(reports.back(), reports.size(), sources.size());
    }
    return reports;
}

}  // namespace murik::cli
