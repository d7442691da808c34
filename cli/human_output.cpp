/*
 * Writes the plain-text lines of a run: what is planned, each file as it is done, and the closing
 * summary. Names, patch values and reasons pass through printable on their way to the stream. The
 * file line and the closing list share printFailure, so a failure reads the same both times.
 */
#include "cli/human_output.h"

#include "batch/run_report.h"
#include "convert/diagnostic_words.h"
#include "convert/failure_reasons.h"
#include "convert/source_paths.h"

namespace murik::cli {
namespace {

// The failed sources listed again at the end: enough to see what went wrong, few enough to fit
// the window that Explorer opened.
constexpr std::size_t kFailuresRepeated = 20;

void printFailure(std::ostream& out, const SourceOutcome& file) {
    out << "failed " << printable(file.source) << ": " << printable(failureInWords(file)) << '\n';
}

}  // namespace

std::string printable(std::string_view text) {
    std::string shown(text);
    // Without the cast, a signed char from 0x80 up would be negative and count as below 0x20, and
    // every byte of a non-ASCII letter would become '?'. Those bytes pass unchanged here, valid
    // UTF-8 or not.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

void printDiagnostic(std::ostream& out, const std::string& source, const Diagnostic& diagnostic) {
    out << "warning: " << printable(source) << ": field " << diagnostic.field << ", line " << diagnostic.line
        << ": value \"" << printable(diagnostic.value) << "\" is out of range (code " << diagnostic.code
        << "): " << printable(outOfRangeWords(diagnostic)) << '\n';
}

void printFileLine(std::ostream& out, const SourceOutcome& file, bool check) {
    // Failure is asked before skipped, in the same order of rank as in the written report.
    if (file.failure) {
        printFailure(out, file);
        return;
    }
    if (file.skipped) {
        out << "skipped " << printable(file.source) << ": " << printable(*file.skipped) << '\n';
        return;
    }
    // The preset is read without a test, which relies on a source that neither failed nor was
    // skipped having one, under --check too.
    out << (check ? "checked " : "converted ") << printable(file.source) << " -> " << printable(*file.preset);
    if (file.renamed()) out << " (" << printable(renameWhy(file)) << ")";
    out << '\n';
}

void printCheckNotice(std::ostream& out) {
    out << "Checking only (--check): nothing is written, neither presets nor a report.\n";
}

void printClosing(std::ostream& out, const std::vector<SourceOutcome>& files, const RunCounts& counts,
                  const std::vector<ReportOutcome>& reports, bool check) {
    out << countsText(counts, check) << '\n';
    // Counts every failure, not just those printed, as the last line needs the total: with 23
    // failures, the values 0 to 19 print 20 of them and the rest become "... and 3 more".
    std::size_t repeated = 0;
    for (const SourceOutcome& file : files) {
        if (!file.failure) continue;
        if (repeated++ < kFailuresRepeated) printFailure(out, file);
    }
    if (repeated > kFailuresRepeated) out << "... and " << repeated - kFailuresRepeated << " more\n";
    for (const ReportOutcome& report : reports)
        if (!report.summaryLine.empty()) out << printable(report.summaryLine) << '\n';
}

void printQuietReports(std::ostream& out, std::ostream& err, const std::vector<ReportOutcome>& reports) {
    for (const ReportOutcome& report : reports) {
        // A failed report goes to `err` so that it is still noticed when `out` is discarded; only
        // the others may be silent.
        if (report.failed) err << "murik-convert: " << printable(report.summaryLine) << '\n';
        else if (!report.summaryLine.empty()) out << printable(report.summaryLine) << '\n';
    }
}

void printTemporariesRemoved(std::ostream& out, const std::string& folder, std::size_t count) {
    out << "removed " << count << (count == 1 ? " temporary file" : " temporary files") << " of ended runs from "
        << printable(folder) << '\n';
}

void printRecordUnreadable(std::ostream& out, const std::string& folder) {
    out << printable(unreadableRecordText(folder)) << '\n';
}

void printDestinations(std::ostream& out, const std::vector<Destination>& destinations) {
    for (const Destination& destination : destinations) {
        // A dropped folder is named with its own destination, while dropped files are told
        // together without their names.
        if (destination.folder) out << "presets of " << printable(destination.dropped);
        else out << "presets of the dropped patches";
        out << " go into " << printable(destination.presets) << '\n';
    }
}

void printPlanProblems(std::ostream& err, const SourcePlan& plan) {
    for (const std::string& pattern : plan.unmatched)
        err << "murik-convert: no .repatch file matches " << printable(pattern) << '\n';
    // Each such folder is told on its own, with the option that would include its subfolders.
    for (const std::string& folder : plan.patchesBelowOnly)
        err << "murik-convert: " << printable(folder)
            << " holds no .repatch files itself, only its subfolders do: add --recursive to convert them\n";
}

}  // namespace murik::cli
