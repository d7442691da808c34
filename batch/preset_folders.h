#pragma once
// The folders that a run puts presets into, each with its record of presets (presets_record.h),
// so that a preset is replaced only for the source that made it and no preset of a present patch
// is lost or moved. When a source wants NAME.fxp and something stands there:
//   1. the record says this same source made it, and it still holds those bytes: replaced;
//   2. its bytes are exactly the bytes this run would write: it already is this source's
//      preset (a library moved, a folder of an older version), taken and recorded;
//   3. anything else is kept as it stands, and the preset goes to the name the record gives
//      this source, else to the next free PREFIX (k).fxp (candidateFileName).
// A source first takes the name the record gives it, so re-running, re-ordering and adding
// patches never moves a preset. Names compare by foldedCase, as Windows compares file names,
// on every system. A folder without a readable record gets only the second and third rules.
//
// Runs at once: deciding a name, writing the preset there and noting it happen while the
// folder's lock is held (platform/folder_lock.h), against what the folder holds at that moment.
// The run keeps the lock from one preset of a folder to the next and lets it go when its next
// preset goes into another folder, at the first preset after it held the lock kLongestHold,
// before it waits on anything outside it (letGo; FolderNotes are told without it) and when it
// writes its records at the end. The folder is listed once, when the run first meets it: a name
// the listing does not show and no preset of this run took is not looked at before the write,
// which moves the preset there only while nothing stands there (writeFileToFreeName). Where
// something does, another program put it there since: the name is looked at and decided again,
// as it would have been with the look first, and nothing that stands there is lost.
// A temporary file is only ever made while its folder's lock is held, so temporaries found there
// under the lock are of ended runs; they are removed once an hour old, which also spares those of
// a live older version of this program. The record is written, under the lock, through a
// temporary that is then renamed, merged with what other runs recorded meanwhile: it is always
// whole, and no run loses another's entries. What a killed run did not record yet, the second
// rule finds again.
//
// Threads: the presets of different folders may be placed at once, on different threads, so
// long as each folder's are placed one at a time (keyOf tells which are one folder).

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "batch/preset_placement.h"
#include "batch/presets_record.h"
#include "convert/conversion.h"

namespace murik {

// A preset that the record lists, whose source is no longer there.
struct Orphan {
    std::string preset;  // its path
    std::string source;  // the source that made it, as the record spells it
};

// What the folders tell as the run meets them.
class FolderNotes {
public:
    virtual ~FolderNotes() = default;
    // The record of presets in `folder` could not be read: nothing there is replaced.
    virtual void recordUnreadable(const std::string& folder) = 0;
    // Temporary files of ended runs, removed from `folder`.
    virtual void temporariesRemoved(const std::string& folder, std::size_t count) = 0;
};

struct Placed {
    PresetPlacement placement;
    std::optional<ConversionFailure> failure;  // the preset could not be put there
    std::string path = {};  // where the preset is written (or, checking, would be)
};

// What the record keeps of a preset's bytes, by which it knows them again.
std::string presetDigest(const PresetBytes& bytes);

// A folder's lock kept this long is let go at its next preset, so that another run waiting for
// it waits about a tenth of a second at most: this, and the one preset the holder was at.
inline constexpr std::chrono::milliseconds kLongestHold{50};

class PresetFolders {
public:
    // Checking, records are read but nothing is written, locked or removed.
    PresetFolders(bool check, FolderNotes& notes, std::chrono::milliseconds longestHold = kLongestHold);
    ~PresetFolders();  // writes the records the run has not written yet
    PresetFolders(const PresetFolders&) = delete;
    PresetFolders& operator=(const PresetFolders&) = delete;

    // Names the preset of `source` (as the run spells it) in `folder` and, unless checking,
    // writes `bytes` there. A name it got is taken for the rest of the run.
    Placed place(const std::string& folder, std::string_view presetName, const std::string& source,
                 const PresetBytes& bytes);
    // The same, with presetDigest(bytes) already worked out (on a worker, ahead of the run).
    Placed place(const std::string& folder, std::string_view presetName, const std::string& source,
                 const PresetBytes& bytes, const std::string& digest);

    // The file name of the earlier preset that the record of `folder` gives `source`, when it
    // is still there: a source that fails keeps it as it was.
    std::optional<std::string> earlierPreset(const std::string& folder, const std::string& source);

    // The folder at `path` as the run tells folders apart: two paths of one key are one folder.
    static std::string keyOf(const std::string& path);

    // Writes the record of every folder where the run put presets, and lets go of the lock.
    void writeRecords();

    // Lets go of the folder lock that the calling thread holds, before it waits on something
    // outside the run, or once it has no more presets of that folder at hand.
    void letGo();

    // The presets the records of the run's folders list whose source, below one of `folders`
    // (full paths), is no longer there. Nothing is removed for it.
    std::vector<Orphan> orphansBelow(const std::vector<std::string>& folders);

private:
    struct Folder;
    Folder& folderAt(const std::string& path);
    // The lock of `folder`, that of any other let go first; false where it could not be held.
    bool hold(Folder& folder);
    Folder*& heldHere();  // the calling thread's entry of holding_
    void writeRecord(Folder& folder);
    std::string fullPath(const std::string& source);

    bool check_;
    FolderNotes& notes_;
    std::chrono::milliseconds longestHold_;
    std::mutex mutex_;  // over the four below, which every folder's thread shares
    // Per thread that places presets, the folder whose lock it may hold between its presets.
    std::unordered_map<std::thread::id, Folder*> holding_;
    std::optional<std::string> currentFolder_;
    std::map<std::string, std::unique_ptr<Folder>> folders_;  // by keyOf
    // The same by each path a folder was asked for as, which spares keyOf for its every preset.
    std::unordered_map<std::string, Folder*> byPath_;
};

}  // namespace murik
