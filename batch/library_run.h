#pragma once
// A run over a library's patches without a limit on their number: each preset goes into its
// source's folder below the output folder, made as needed, under the name the run's
// PresetNames give it. murik-convert, the plug-in's dropped sources and the plug-in's dialog list
// all run through here, so all write the same presets, byte for byte, for the same patches and
// output folder, and keep the same records of presets (preset_folders.h). Before its first
// preset goes into a folder, the run removes the temporaries that ended runs left there
// (dead_temporaries.h); a check writes nothing and removes nothing. A source the scan
// listed as skipped is not converted, and one listed with a problem fails with it. A source that
// is the same file as an earlier one is skipped ("given before as EARLIER", oncePerFile).
//
// With jobs above 1, worker threads read and convert the patches ahead of the run, and other
// workers name and write them, each folder's in run order by one worker at a time while other
// folders are written at once, so that every name is as with one job, whatever the timing;
// the run tells every source strictly in order on the thread that called it.

#include <cstddef>
#include <string>
#include <vector>

#include "batch/library_scan.h"
#include "batch/run_conversion.h"
#include "batch/run_notes.h"

namespace murik {

// The machine's cores, up to 8.
std::size_t defaultJobs();

struct LibraryRunOptions {
    std::string outputFolder;  // stored inside every preset, with the source's relative folder
    bool check = false;        // read and report everything, write nothing
    // The folders the sources were found in, as given: presets that the records list for
    // sources below them, which are no longer there, are told (Orphan).
    std::vector<std::string> folders = {};
    // The steps a library run takes before it converts a source. The plug-in's dialog list
    // takes none of them, as the plug-in has always converted it: its sources are files the
    // dialog chose one by one, all in the export folder.
    bool oncePerFile = true;  // a source that is the same file as an earlier one is skipped
    bool openedFirst = true;  // a source that cannot be opened fails with what it is, unread
    // Each preset's folder is made (checking: what would keep it from being made is told), and
    // none through a link below the output folder.
    bool foldersMade = true;
    // How many patches are read and converted at once; 1: one after the other, on the run's
    // own thread alone.
    std::size_t jobs = defaultJobs();
};

// The calls of a listener that the run makes as it goes.
enum class ListenerCall { carryOn, diagnostic, fileDone };

// Told on the thread that called runLibrary, in the order of the sources.
class LibraryRunListener {
public:
    virtual ~LibraryRunListener() = default;
    // Whether `call` may wait on something outside the run: a person answering a box, the host's
    // messages handled. Before each such call the run lets go of the folder lock it holds
    // (preset_folders.h), so that no other run waits for it meanwhile; the notes below it tells
    // without the lock in any case. Unless a listener says otherwise, every call may wait.
    virtual bool mayWait(ListenerCall /*call*/) const { return true; }
    // Before each source is written (with one job, before it is read), `done` being the sources
    // before it, of `total`;
    // false ends the run there: what it tells and leaves is what a run told false there with
    // one job tells and leaves. With workers, it is asked ahead, before the sources before it
    // are told done.
    virtual bool carryOn(std::size_t done, std::size_t total) = 0;
    // Each value out of range as it happens.
    virtual void diagnostic(const std::string& source, const Diagnostic& diagnostic) = 0;
    // After each source.
    virtual void fileDone(const SourceOutcome& outcome, std::size_t done, std::size_t total) = 0;
    // Temporary files that writes of ended programs left in `folder`, removed by the run.
    virtual void temporariesRemoved(const std::string& /*folder*/, std::size_t /*count*/) {}
    // The record of presets in `folder` could not be read (unreadableRecordText), said once.
    virtual void recordUnreadable(const std::string& /*folder*/) {}
    // At the end of the run, each preset whose patch is no longer there.
    virtual void orphanKept(const Orphan& /*orphan*/) {}
};

// The folder a source's preset goes into: its own output folder or the run's, then its
// relative folder, each of its folder names as Windows holds it (windows_names.h). Mirrored
// folders whose names differ only in case are one folder, as on Windows, spelled as the first
// of them in the run (or as it stands on disk).
std::string presetFolderOf(const LibrarySource& source, const std::string& outputFolder);

// The outcome of every source converted, in order; fewer than the sources when the listener
// ended the run early.
std::vector<SourceOutcome> runLibrary(const std::vector<LibrarySource>& sources, const LibraryRunOptions& options,
                                      ParameterImage& working, const ParameterImage& defaults,
                                      LibraryRunListener& listener);

}  // namespace murik
