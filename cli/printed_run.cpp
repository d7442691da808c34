/*
 * Turns the run's events into printed lines and keeps the notes that the reports tell afterwards.
 * A handler that prints clears the progress line first, and notes are taken before the test for
 * --quiet and --json, so those modes drop lines but no notes.
 */
#include "cli/printed_run.h"

#include "cli/human_output.h"

namespace murik::cli {

PrintedRun::PrintedRun(const Options& options, ProgressLine& progress, std::ostream& out)
    : options_(options), progress_(progress), out_(out) {}

void PrintedRun::diagnostic(const std::string& source, const Diagnostic& diagnostic) {
    if (!linesPrinted()) return;
    progress_.clear();
    printDiagnostic(out_, source, diagnostic);
}

void PrintedRun::fileDone(const SourceOutcome& outcome, std::size_t done, std::size_t) {
    // A failure is printed even under --quiet, so linesPrinted() would be the wrong test here.
    if (!options_.json) {
        progress_.clear();
        if (!options_.quiet || outcome.failure) printFileLine(out_, outcome, options_.check);
    }
    progress_.show(done);
}

void PrintedRun::temporariesRemoved(const std::string& folder, std::size_t count) {
    // Added rather than assigned, so a folder told twice keeps both counts.
    notes_.temporaries[folder] += count;
    notes_.run.temporariesRemoved += count;
    if (!linesPrinted()) return;
    progress_.clear();
    printTemporariesRemoved(out_, folder, count);
}

void PrintedRun::recordUnreadable(const std::string& folder) {
    notes_.run.unreadableRecords.push_back(folder);
    if (!linesPrinted()) return;
    progress_.clear();
    printRecordUnreadable(out_, folder);
}

void PrintedRun::orphanKept(const Orphan& orphan) { notes_.run.orphans.push_back(orphan); }

}  // namespace murik::cli
