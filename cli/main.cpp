// murik-convert: converts .repatch patches into .fxp presets from a shell.

#include <iostream>
#include <set>
#include <string>

#include "cli/batch.h"
#include "cli/human_output.h"
#include "cli/json_output.h"
#include "cli/options.h"
#include "cli/progress_line.h"
#include "cli/source_discovery.h"

namespace murik::cli {
namespace {

constexpr int kAllConverted = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;

// The lambdas refer to options, progress and written, so all three must live until the batch is
// over.
BatchCallbacks humanCallbacks(const Options& options, ProgressLine& progress, std::set<std::string>& written) {
    BatchCallbacks callbacks;
    callbacks.onDiagnostic = [&options, &progress](const std::string& source, const Diagnostic& diagnostic) {
        if (options.quiet) return;
        progress.clear();
        printDiagnostic(std::cout, source, diagnostic);
    };
    callbacks.onFileDone = [&options, &progress, &written](const FileReport& file, std::size_t done, std::size_t) {
        progress.clear();
        // Under --quiet a line still appears for any file that was not converted, skipped ones
        // included.
        if (!options.quiet || !file.converted()) printFileLine(std::cout, file, options.check);
        // insert reports false in second when the path is already in the set. If two patches both
        // give "out/x.fxp", the first enters it without a word and the second triggers the
        // warning. The insertion stands before the quiet test, so the set is kept up in quiet runs
        // too.
        if (file.preset && !written.insert(*file.preset).second && !options.quiet)
            std::cout << "warning: " << *file.preset << " was written again, by " << file.source << '\n';
        progress.show(done);
    };
    return callbacks;
}

// Standard output is kept for the JSON document, so warnings are not printed as they occur; only
// the progress count moves.
BatchCallbacks jsonCallbacks(ProgressLine& progress) {
    BatchCallbacks callbacks;
    callbacks.onFileDone = [&progress](const FileReport&, std::size_t done, std::size_t) { progress.show(done); };
    return callbacks;
}

int run(const Options& options) {
    const std::vector<Source> sources = findSources(options.paths, options.recursive);
    if (sources.empty()) {
        std::cerr << "murik-convert: no .repatch files found\n";
        return kSomeFailed;
    }
    ProgressLine progress(sources.size());
    // Declared ahead of the callbacks, which hold a reference to it during the run.
    std::set<std::string> written;
    const BatchCallbacks callbacks = options.json ? jsonCallbacks(progress) : humanCallbacks(options, progress, written);
    const std::vector<FileReport> files = runBatch(sources, options, callbacks);
    // The last file leaves a count on the console, which must go before the closing text.
    progress.clear();

    const BatchTotals totals = totalsOf(files);
    if (options.json) printJsonReport(std::cout, files);
    else if (!options.quiet) printTotals(std::cout, totals);
    // Skipped files do not affect the status; a single failed one makes it 1.
    return totals.failed == 0 ? kAllConverted : kSomeFailed;
}

}  // namespace
}  // namespace murik::cli

int main(int argc, char** argv) {
    using namespace murik::cli;
    // Exactly one of three alternatives comes back. The first two are answered here, which leaves
    // Options for the std::get below.
    const Parsed parsed = parseCommandLine(argc, argv);
    if (const auto* printed = std::get_if<Printed>(&parsed)) {
        std::cout << printed->text;
        return kAllConverted;
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::cerr << "murik-convert: " << usage->message << '\n' << usage->usage;
        return kUsageError;
    }
    // An exception that escapes the run becomes a message and status 1 instead of ending the
    // process abruptly.
    try {
        return run(std::get<Options>(parsed));
    } catch (const std::exception& error) {
        std::cerr << "murik-convert: " << error.what() << '\n';
        return kSomeFailed;
    }
}
