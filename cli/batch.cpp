#include "cli/batch.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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
std::optional<ConversionFailure> unreadable(const std::string& path) {
    std::ifstream probe(path, std::ios::binary);
    std::error_code ignored;
    if (probe.is_open() && !std::filesystem::is_directory(platform::toPath(path), ignored)) return std::nullopt;
    const int reason = errno;
    return ConversionFailure{"cannot read the patch: " + std::string(std::strerror(reason != 0 ? reason : ENOENT))};
}

std::optional<ConversionFailure> prepareFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(platform::toPath(folder), error);
    if (!error) return std::nullopt;
    return ConversionFailure{"cannot create the folder " + folder + ": " + error.message()};
}

FileReport convertOne(const Source& source, const Options& options, const BatchCallbacks& callbacks,
                      PresetNames& names, const ParameterImage& defaults, ParameterImage& working) {
    FileReport report{source.path, std::nullopt, std::nullopt, {}};
    const ConversionJob job{source.path, exportFolderFor(source, options), baseNameOf(source.path), !options.check};
    report.failure = unreadable(source.path);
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
