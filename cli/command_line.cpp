/*
 * Takes murik-convert from its arguments to its exit status. runCommandLine settles what ends
 * without converting: the explanation for Explorer, printed texts and usage errors. run does the
 * rest in order: it plans the sources, converts them, settles the reports and closes with JSON,
 * plain text or the quiet lines.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "cli/human_output.h"
#include "cli/json_output.h"
#include "cli/options.h"
#include "cli/printed_run.h"
#include "cli/progress_line.h"
#include "cli/run_reports.h"
#include "cli/run_sources.h"
#include "cli/source_plan.h"
#include "cli/usage_problems.h"
#include "platform/clock.h"

namespace murik::cli {
namespace {

constexpr int kAllConverted = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;

int run(const Options& options, const Start& start, std::ostream& out, std::ostream& err) {
    const SourcePlan plan = planSources(options, start);
    printPlanProblems(err, plan);
    const std::vector<LibrarySource>& sources = plan.sources;
    if (sources.empty()) {
        // like a PATH that names nothing: the command names no patch, and nothing was done
        err << "murik-convert: no .repatch files found\n";
        return kUsageError;
    }
    // Left out under --json, since these lines would mix with the JSON on the same stream.
    if (!options.json && !options.quiet) {
        if (options.check) printCheckNotice(out);
        printDestinations(out, plan.destinations);
    }
    ProgressLine progress(sources.size());
    PrintedRun printed(options, progress, out);
    const std::vector<SourceOutcome> files = runSources(sources, options, printed);
    // Cleared before the closing output, so that this does not run into a progress line.
    progress.clear();

    // Taken after runSources, which is given `printed` to tell it of the run; the counts and the
    // reports both need these notes.
    const NotesByFolder& notes = printed.notes();
    const RunCounts counts = countsOf(files, notes.run);
    const std::vector<ReportOutcome> reports = settleReports(plan, options, files, notes, platform::localTimeNow);
    const bool reportFailed = std::any_of(reports.begin(), reports.end(), [](const ReportOutcome& r) { return r.failed; });
    if (options.json) {
        printJsonReport(out, files, counts, reports, options.check, notes.run);
    } else if (!options.quiet) {
        printClosing(out, files, counts, reports, options.check);
    } else {
        printQuietReports(out, err, reports);
    }
    // One wildcard without a match gives status 1 even when every source converted. Folders that
    // need --recursive are told on `err` but do not change the status.
    const bool clean = counts.failed == 0 && plan.unmatched.empty() && !reportFailed;
    return clean ? kAllConverted : kSomeFailed;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const Start& start) {
    // With no argument beyond the program's name, a start from Explorer gets an explanation and
    // status 0 instead of going on to the parser.
    if (start.fromExplorer && argc <= 1) {
        out << explorerExplanation();
        return kAllConverted;
    }
    const Parsed parsed = parseCommandLine(argc, argv);
    if (const auto* printed = std::get_if<Printed>(&parsed)) {
        out << printed->text;
        return kAllConverted;
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        err << "murik-convert: " << usage->message << '\n' << usage->usage;
        return kUsageError;
    }
    const Options& options = std::get<Options>(parsed);
    // All problems are told at once, not just the first, and nothing has been converted yet.
    if (const std::vector<std::string> problems = usageProblems(options, start); !problems.empty()) {
        for (const std::string& problem : problems) err << "murik-convert: " << printable(problem) << '\n';
        return kUsageError;
    }
    try {
        return run(options, start, out, err);
    } catch (const std::exception& error) {
        // Status 1 rather than 2: the arguments were accepted, and some sources may already have
        // been converted.
        err << "murik-convert: " << error.what() << '\n';
        return kSomeFailed;
    }
}

}  // namespace murik::cli
