#pragma once
// murik-convert's run as it goes: a line for each file, value out of range, removed temporaries
// and unreadable record (with --quiet only the failed files; with --json none), the progress
// line, and the notes that its reports then tell.

#include <cstddef>
#include <ostream>
#include <string>

#include "batch/library_run.h"
#include "cli/options.h"
#include "cli/progress_line.h"
#include "cli/run_reports.h"

namespace murik::cli {

class PrintedRun final : public LibraryRunListener {
public:
    PrintedRun(const Options& options, ProgressLine& progress, std::ostream& out);

    // It prints and counts, and waits for nobody: output that is not read holds the run up as a
    // slow disk would.
    bool mayWait(ListenerCall) const override { return false; }
    bool carryOn(std::size_t, std::size_t) override { return true; }
    void diagnostic(const std::string& source, const Diagnostic& diagnostic) override;
    void fileDone(const SourceOutcome& outcome, std::size_t done, std::size_t total) override;
    void temporariesRemoved(const std::string& folder, std::size_t count) override;
    void recordUnreadable(const std::string& folder) override;
    void orphanKept(const Orphan& orphan) override;

    // What the run told beside its files, so far.
    const NotesByFolder& notes() const { return notes_; }

private:
    bool linesPrinted() const { return !options_.json && !options_.quiet; }

    const Options& options_;
    ProgressLine& progress_;
    std::ostream& out_;
    NotesByFolder notes_;
};

}  // namespace murik::cli
