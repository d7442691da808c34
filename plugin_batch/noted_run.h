#pragma once
// A listener of the plug-in's runs that keeps what a run tells beside the outcomes of its
// sources (RunNotes), for the box at its end and its report.

#include <cstddef>
#include <string>

#include "batch/library_run.h"
#include "batch/run_notes.h"

namespace murik {

class NotedRun : public LibraryRunListener {
public:
    void temporariesRemoved(const std::string&, std::size_t count) override { notes_.temporariesRemoved += count; }
    void recordUnreadable(const std::string& folder) override { notes_.unreadableRecords.push_back(folder); }
    void orphanKept(const Orphan& orphan) override { notes_.orphans.push_back(orphan); }
    const RunNotes& notes() const { return notes_; }

private:
    RunNotes notes_;
};

}  // namespace murik
