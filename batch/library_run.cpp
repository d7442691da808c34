#include "batch/library_run.h"

#include <algorithm>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "batch/folder_strands.h"
#include "batch/patch_name.h"
#include "batch/read_ahead.h"
#include "batch/sources_seen.h"
#include "convert/case_folding.h"
#include "convert/path_normalisation.h"
#include "convert/failure_reasons.h"
#include "convert/source_paths.h"
#include "convert/windows_names.h"
#include "platform/files.h"

namespace murik {
namespace {

// Keeps the diagnostics of a conversion and, when the run converts its source in turn, tells
// each as it happens, as the run did before it read ahead.
class SourceDiagnostics final : public DiagnosticSink {
public:
    SourceDiagnostics(const std::string& source, LibraryRunListener* listener) : source_(source), listener_(listener) {}
    void diagnostic(const Diagnostic& diagnostic) override {
        kept.push_back(diagnostic);
        if (listener_ != nullptr) listener_->diagnostic(source_, diagnostic);
    }
    std::vector<Diagnostic> kept;

private:
    const std::string& source_;
    LibraryRunListener* listener_;  // none: they are told once the run reaches the source
};

// Each folder name of a relative folder as Windows holds it.
std::string heldByWindows(std::string_view relative) {
    std::string held;
    while (true) {
        // Splits at each separator and keeps the separator as written: "Bass/Old" gives "Bass",
        // then "/", then "Old", where no separator is left and end equals the size, which ends the
        // loop.
        const auto end =
            static_cast<std::size_t>(std::find_if(relative.begin(), relative.end(), platform::isPathSeparator) - relative.begin());
        held += nameWindowsHolds(relative.substr(0, end));
        if (end == relative.size()) return held;
        held += relative[end];
        relative.remove_prefix(end + 1);
    }
}

// A source's own output folder wins over the run's whenever it is set. An empty relative folder
// gives the top folder itself, with nothing joined to it.
std::string withRelative(const LibrarySource& source, const std::string& outputFolder, const std::string& relative) {
    const std::string& top = source.outputFolder ? *source.outputFolder : outputFolder;
    if (relative.empty()) return top;
    return joinedPath(top, relative);
}

// A preset whose folder Windows could not hold by its own name is renamed from that name.
void sayFolderRenamed(SourceOutcome& outcome, const std::string& namedFolder, const std::string& heldFolder) {
    if (!outcome.placement || namedFolder == heldFolder) return;
    PresetPlacement& placement = *outcome.placement;
    const std::string wanted = placement.wantedPath.empty() ? placement.fileName : fileNameOf(placement.wantedPath);
    placement.wantedPath = joinedPath(namedFolder, wanted);
    if (placement.change == NameChange::none) placement.change = NameChange::folderRenamed;
}

// A patch that cannot be opened would fail at its first integer field; say why instead.
std::optional<ConversionFailure> unreadable(const std::string& path, const platform::ReadFile& patch) {
    if (patch.isOpen()) return std::nullopt;
    const std::string reason = platform::isFolder(path)                 ? folderReason()
                               : patch.problem()->words == platform::kNotAFile ? notAFileReason()
                                                                               : unopenedPatchReason();
    return ConversionFailure{"cannot read the patch: " + patch.problem()->words, 0, 0, reason};
}

// The first folder below `top` on the way down `relative` that is a link, which could lead a
// preset anywhere. `top` itself the user named, so it may be one.
std::optional<std::string> linkOnTheWay(const std::string& top, std::string_view relative) {
    std::string folder = top;
    while (!relative.empty()) {
        const auto end =
            static_cast<std::size_t>(std::find_if(relative.begin(), relative.end(), platform::isPathSeparator) - relative.begin());
        folder = joinedPath(folder, std::string(relative.substr(0, end)));
        if (platform::isLink(folder)) return folder;
        relative.remove_prefix(std::min(end + 1, relative.size()));
    }
    return std::nullopt;
}

// Checking, the folder is not made: what would keep it from being made is told instead.
std::optional<ConversionFailure> prepareFolder(const LibrarySource& source, const std::string& folder,
                                               const LibraryRunOptions& options) {
    // the folders below the top as the run spells them (MirroredFolders)
    const std::string& top = source.outputFolder ? *source.outputFolder : options.outputFolder;
    std::string_view below = folder.starts_with(top) ? std::string_view(folder).substr(top.size()) : std::string_view();
    while (!below.empty() && platform::isPathSeparator(below.front())) below.remove_prefix(1);
    if (const std::optional<std::string> link = linkOnTheWay(top, below))
        return ConversionFailure{"cannot create the folder " + folder + ": " + *link + " is a link", 0, 0,
                                 linkInExportFolderReason(*link)};
    const std::optional<Problem> problem =
        options.check ? platform::folderObstacle(folder) : platform::createFolders(folder);
    if (!problem) return std::nullopt;
    return ConversionFailure{"cannot create the folder " + folder + ": " + problem->words, 0, 0, presetFolderReason()};
}

// What keeps a folder from taking presets (a link on the way, a folder that could not be made)
// is asked once per folder and top, not per patch: the answer holds for every source going
// there from that top, as the links are looked for below it.
class FoldersMade {
public:
    std::optional<ConversionFailure> obstacle(const LibrarySource& source, const std::string& folder,
                                              const LibraryRunOptions& options) {
        const std::string& top = source.outputFolder ? *source.outputFolder : options.outputFolder;
        const auto [at, added] = answers_.try_emplace({top, folder});
        if (added) at->second = prepareFolder(source, folder, options);
        return at->second;
    }

private:
    // by the top and the folder as the run spells them
    std::map<std::pair<std::string, std::string>, std::optional<ConversionFailure>> answers_;
};

// What a folder told while a worker put a source's preset there.
struct FolderNote {
    std::string folder;
    std::optional<std::size_t> temporariesRemoved;  // none: its record could not be read
};

// Tells the listener what the folders tell, on the run's thread; on a worker, what they tell
// is kept for the source being placed, and told when the run reaches it.
class ListenerNotes final : public FolderNotes {
public:
    explicit ListenerNotes(LibraryRunListener& listener) : listener_(listener) {}
    void recordUnreadable(const std::string& folder) override {
        if (kept_ != nullptr) kept_->push_back({folder, std::nullopt});
        else listener_.recordUnreadable(folder);
    }
    void temporariesRemoved(const std::string& folder, std::size_t count) override {
        if (kept_ != nullptr) kept_->push_back({folder, count});
        else listener_.temporariesRemoved(folder, count);
    }
    void tell(const std::vector<FolderNote>& notes) {
        for (const FolderNote& note : notes) {
            if (note.temporariesRemoved) listener_.temporariesRemoved(note.folder, *note.temporariesRemoved);
            else listener_.recordUnreadable(note.folder);
        }
    }

    // While it lives, what the folders tell on this thread is kept in `notes`.
    class Kept {
    public:
        explicit Kept(std::vector<FolderNote>& notes) { kept_ = &notes; }
        ~Kept() { kept_ = nullptr; }
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
    };

private:
    LibraryRunListener& listener_;
    static thread_local std::vector<FolderNote>* kept_;
};

thread_local std::vector<FolderNote>* ListenerNotes::kept_ = nullptr;

// The listener as the run tells it as it goes: the folder lock is let go before a call that may
// wait. The notes reach the listener through ListenerNotes, told by PresetFolders without its lock.
class LockFreeWaits final : public LibraryRunListener {
public:
    LockFreeWaits(LibraryRunListener& listener, PresetFolders& folders) : listener_(listener), folders_(folders) {}
    bool carryOn(std::size_t done, std::size_t total) override {
        before(ListenerCall::carryOn);
        return listener_.carryOn(done, total);
    }
    void diagnostic(const std::string& source, const Diagnostic& diagnostic) override {
        before(ListenerCall::diagnostic);
        listener_.diagnostic(source, diagnostic);
    }
    void fileDone(const SourceOutcome& outcome, std::size_t done, std::size_t total) override {
        before(ListenerCall::fileDone);
        listener_.fileDone(outcome, done, total);
    }

private:
    void before(ListenerCall call) {
        if (listener_.mayWait(call)) folders_.letGo();
    }

    LibraryRunListener& listener_;
    PresetFolders& folders_;
};

// Mirrored folders whose names differ only in case are one folder, as Windows has it: each name
// of a relative folder is spelled as the run first met it, or as a folder on disk spells it.
class MirroredFolders {
public:
    std::string folderOf(const LibrarySource& source, const std::string& outputFolder) {
        std::string folder = withRelative(source, outputFolder, "");
        // a folder's sources come one after another, and each name keeps the spelling first found
        if (last_ && last_->top == folder && last_->relative == source.relativeFolder.str()) return last_->folder;
        const std::string top = folder;
        const std::string held = heldByWindows(source.relativeFolder.str());
        std::string_view relative = held;
        while (!relative.empty()) {
            const auto end = static_cast<std::size_t>(
                std::find_if(relative.begin(), relative.end(), platform::isPathSeparator) - relative.begin());
            folder = spelledBelow(folder, std::string(relative.substr(0, end)));
            relative.remove_prefix(std::min(end + 1, relative.size()));
        }
        last_ = Spelled{top, source.relativeFolder, folder};
        return folder;
    }

private:
    std::string spelledBelow(const std::string& parent, const std::string& name) {
        const auto [at, added] = spellings_.try_emplace(foldedCase(normalisedPath(joinedPath(parent, name))));
        if (!added) return at->second;
        // as the folder on disk spells it (its own spelling first, where Linux holds several),
        // which Windows would not say by the name alone
        bool itself = false;
        std::string other;
        for (const platform::FolderEntry& entry : platform::listFolder(parent).entries) {
            if (entry.kind != platform::EntryKind::folder || foldedCase(entry.name) != foldedCase(name)) continue;
            if (entry.name == name) itself = true;
            else if (other.empty()) other = entry.name;
        }
        return at->second = joinedPath(parent, itself || other.empty() ? name : other);
    }

    // The folder last spelled, below which top, from which relative folder.
    struct Spelled {
        std::string top;
        std::string relative;
        std::string folder;
    };

    std::map<std::string, std::string> spellings_;  // folded normal form to the spelling used
    std::optional<Spelled> last_;
};

// What the run knows across its sources.
struct RunRecord {
    RunRecord(bool check, LibraryRunListener& listener) : notes(listener), folders(check, notes) {}
    ListenerNotes notes;
    PresetFolders folders;
    SourcesSeen seen;
    MirroredFolders mirrored;
    FoldersMade foldersMade;
};

// A source as the run meets it, before it is read: its outcome already (a problem of the scan,
// skipped, given before), or the conversion to do.
struct Planned {
    const LibrarySource* source;
    std::optional<SourceOutcome> decided;
    ConversionJob job;
    // opened once, in run order: what it is, which file it is, and then its bytes, read on any
    // thread, come from the one handle; none where the run does not open it first
    std::shared_ptr<platform::ReadFile> patch;
};

// A source read and converted, not yet named nor written.
struct Converted {
    EncodedPreset encoded;
    std::string digest;                   // presetDigest of its bytes, when it converted
    std::vector<Diagnostic> diagnostics;  // told as they happened, or when the run reaches it
};

// One converted ahead of its turn, on a worker, with the working image it left.
struct Prepared {
    Converted converted;
    ParameterImage image;
};

// A source placed in its folder by a worker, with what the folder told meanwhile.
struct Placement {
    SourceOutcome outcome;
    std::vector<FolderNote> notes;
};

// The steps of one source: planned and finished in run order on the run's thread, prepared
// ahead on any thread, as that reads only the source and what stays as it is during the run.
class SourceSteps {
public:
    SourceSteps(const LibraryRunOptions& options, RunRecord& run, ParameterImage& working,
                const ParameterImage& defaults, LibraryRunListener& listener)
        : options_(options), run_(run), working_(working), defaults_(defaults), listener_(listener) {}

    Planned plan(const LibrarySource& source) {
        Planned planned{&source, std::nullopt, {}, nullptr};
        SourceOutcome outcome{source.path, std::nullopt, std::nullopt, {}};
        if (source.failure) {
            outcome.failure = source.failure;
            planned.decided = std::move(outcome);
            return planned;
        }
        if (source.skipped) {
            outcome.skipped = source.skipped;
            planned.decided = std::move(outcome);
            return planned;
        }
        using Listed = platform::ReadFile::Listed;
        if (options_.openedFirst)
            planned.patch =
                std::make_shared<platform::ReadFile>(source.path, source.listedAsFile ? Listed::asFile : Listed::no);
        if (const std::optional<std::string> earlier =
                options_.oncePerFile ? run_.seen.earlierMention(source.path, planned.patch.get()) : std::nullopt) {
            outcome.skipped = "given before as " + *earlier;
            planned.decided = std::move(outcome);
            planned.patch.reset();
            return planned;
        }
        planned.job = {source.path, run_.mirrored.folderOf(source, options_.outputFolder), baseNameOf(source.path),
                       !options_.check};
        return planned;
    }

    Prepared prepare(const Planned& planned) const {
        Prepared prepared;
        if (planned.patch && !planned.patch->isOpen()) return prepared;
        SourceDiagnostics kept(planned.job.sourcePath, nullptr);
        convert(planned, prepared.image, kept, prepared.converted);
        return prepared;
    }

    // Its folder made, its preset named and written, its diagnostics told: read and converted
    // here, once its folder is made, its diagnostics told as they happen.
    SourceOutcome finish(Planned& planned) {
        if (planned.decided) return std::move(*planned.decided);
        if (std::optional<ConversionFailure> failure = obstacle(planned)) return place(planned, std::move(failure), {});
        SourceDiagnostics told(planned.source->path, &listener_);
        Converted converted;
        convert(planned, working_, told, converted);
        return place(planned, std::nullopt, std::move(converted));
    }

    // What fails a source before its preset is written: a patch that did not open, a folder
    // that cannot take presets.
    std::optional<ConversionFailure> obstacle(const Planned& planned) {
        if (planned.patch)
            if (std::optional<ConversionFailure> failure = unreadable(planned.source->path, *planned.patch)) return failure;
        if (!options_.foldersMade) return std::nullopt;
        return run_.foldersMade.obstacle(*planned.source, planned.job.exportFolder, options_);
    }

    // Named and written into its folder, or failed there, its earlier preset kept. On any
    // thread, so long as each folder's sources are placed one at a time in run order.
    SourceOutcome place(const Planned& planned, std::optional<ConversionFailure> failure, Converted converted) {
        const LibrarySource& source = *planned.source;
        const ConversionJob& job = planned.job;
        if (failure) {
            SourceOutcome outcome{source.path, std::nullopt, std::move(failure), {}};
            outcome.keptPreset = run_.folders.earlierPreset(job.exportFolder, source.path);
            return outcome;
        }
        SourceOutcome outcome =
            placeInRun(run_.folders, job, converted.encoded, converted.digest, std::move(converted.diagnostics));
        sayFolderRenamed(outcome, withRelative(source, options_.outputFolder, source.relativeFolder),
                         presetFolderOf(source, options_.outputFolder));
        return outcome;
    }

    // One placed by a worker, as the run reaches it: its diagnostics, then what its folder told.
    SourceOutcome tell(Placement placed) {
        for (const Diagnostic& diagnostic : placed.outcome.diagnostics)
            listener_.diagnostic(placed.outcome.source, diagnostic);
        run_.notes.tell(placed.notes);
        return std::move(placed.outcome);
    }

    // Lets go of the folder lock the calling thread holds: a worker with no more presets of
    // that folder at hand, or the run's thread once it placed one itself.
    void letGo() { run_.folders.letGo(); }

    // The working image as the run leaves it when it reaches a source converted ahead.
    void leave(const ParameterImage& image) { working_ = image; }

private:
    // From the source open, where the run opened it; else the conversion opens it itself.
    void convert(const Planned& planned, ParameterImage& image, SourceDiagnostics& diagnostics,
                 Converted& converted) const {
        const ConversionJob& job = planned.job;
        converted.encoded = planned.patch ? encodePatch(image, defaults_, planned.patch->stream(), job, diagnostics)
                                          : encodePatch(image, defaults_, job, diagnostics);
        if (!converted.encoded.failure) converted.digest = presetDigest(converted.encoded.bytes);
        converted.diagnostics = std::move(diagnostics.kept);
    }

    const LibraryRunOptions& options_;
    RunRecord& run_;
    ParameterImage& working_;
    const ParameterImage& defaults_;
    LibraryRunListener& listener_;
};

// Whether the run may look at a source before it reaches it: a patch by its name, which no
// preset, record or temporary of the run can be. Anything else is planned and read in its turn,
// as the run may have written it by then.
bool patchByName(const LibrarySource& source) { return isPatchName(fileNameOf(source.path)); }

bool readableAhead(const Planned& planned) { return !planned.decided && patchByName(*planned.source); }

// Each source in turn, read and converted as the run reaches it.
void runInTurn(const std::vector<LibrarySource>& sources, SourceSteps& steps, LibraryRunListener& listener,
               std::vector<SourceOutcome>& outcomes) {
    for (const LibrarySource& source : sources) {
        if (!listener.carryOn(outcomes.size(), sources.size())) break;
        Planned planned = steps.plan(source);
        outcomes.push_back(steps.finish(planned));
        listener.fileDone(outcomes.back(), outcomes.size(), sources.size());
    }
}

// How many sources a run with workers gives its folders' workers per job and does not tell yet:
// enough to span the folders of a library of small banks, so each worker has a folder of its
// own to write. Each source planned holds its patch open, hence the cap.
constexpr std::size_t kAheadPerJob = 32;
constexpr std::size_t kMostAhead = 256;
// Sources are read, and a folder's given, in batches of up to this many: waking a worker costs
// more than placing a preset. Sources are planned a few batches beyond those given, so that
// each is read by the time it is given.
constexpr std::size_t kBatch = 16;
constexpr std::size_t kPlannedBeyond = 4 * kBatch;

// A source planned, and once the run gives it to its folder's strand, what becomes of it. A
// reader converts it in place and its folder's worker takes the preset from here, so that no
// block of a patch's size is made on one thread and let go on another: Windows' heap keeps
// such blocks apart, and a library run would hold several times its memory.
struct InFlight {
    Planned planned;
    std::optional<SourceOutcome> outcome;  // decided, or finished on the run's thread
    Prepared prepared;                     // by a reader, once it is taken
    std::future<Placement> placed;         // placed by a worker
    bool leavesImage = false;              // the working image is prepared.image once it is told
};

// The strand of a source: its preset's folder, as the run's PresetFolders tell folders apart.
std::string strandOf(const Planned& planned) { return PresetFolders::keyOf(planned.job.exportFolder); }

// Reading and converting run ahead on one set of workers; naming and writing run on another,
// each folder in a strand of its own, in run order; the run's thread tells every source in run
// order. A source is given to its folder only after the listener said to carry on before it,
// so a stop leaves what the serial run leaves.
class WorkedRun {
public:
    WorkedRun(const std::vector<LibrarySource>& sources, std::size_t jobs, SourceSteps& steps,
              LibraryRunListener& listener)
        : sources_(sources),
          window_(std::min(jobs * kAheadPerJob, kMostAhead)),
          steps_(steps),
          listener_(listener),
          readers_(std::min(jobs, sources.size())),
          writers_(std::min(jobs, sources.size())) {}

    void run(std::vector<SourceOutcome>& outcomes) {
        bool stopped = false;
        while (true) {
            if (ahead_.size() + kBatch <= window_ + kPlannedBeyond) planAhead();
            if (!stopped && given_ - outcomes.size() + kBatch <= window_) stopped = !giveAhead(outcomes.size());
            if (outcomes.size() == given_) {
                if (stopped || (next_ == sources_.size() && ahead_.empty())) return;
                continue;
            }
            outcomes.push_back(told(ahead_.front()));
            ahead_.pop_front();
            listener_.fileDone(outcomes.back(), outcomes.size(), sources_.size());
        }
    }

private:
    // A source that is no patch by its name is planned only once every source before it is
    // told, as the run may have written it by then.
    void planAhead() {
        std::vector<InFlight*> batch;
        for (; next_ < sources_.size() && ahead_.size() < window_ + kPlannedBeyond; ++next_) {
            if (!ahead_.empty() && !patchByName(sources_[next_])) break;
            ahead_.push_back(InFlight{steps_.plan(sources_[next_]), std::nullopt, {}, {}});
            if (readableAhead(ahead_.back().planned)) batch.push_back(&ahead_.back());
            if (batch.size() == kBatch) giveToReaders(std::exchange(batch, {}));
        }
        if (!batch.empty()) giveToReaders(std::move(batch));
    }

    // A deque keeps its elements where they are as the run adds and takes at its ends.
    void giveToReaders(std::vector<InFlight*> batch) {
        readers_.give([&steps = steps_, batch = std::move(batch)] {
            for (InFlight* source : batch) source->prepared = steps.prepare(source->planned);
            return batch.size();
        });
    }

    // Waits until the next source read ahead, in the order they were planned, is prepared.
    void awaitPrepared() {
        if (preparedInHand_ == 0) preparedInHand_ = readers_.take();
        --preparedInHand_;
    }

    // Consecutive sources of one folder, placed by one task of its strand.
    struct Group {
        std::string strand;
        std::vector<std::shared_ptr<std::packaged_task<Placement()>>> placings;
    };

    // The sources planned, given to their folders up to the window of those not told; false
    // when the listener said to stop.
    bool giveAhead(std::size_t told) {
        Group group;
        bool carryingOn = true;
        while (given_ - told < window_ && given_ - told < ahead_.size()) {
            if (!listener_.carryOn(given_, sources_.size())) {
                carryingOn = false;
                break;
            }
            InFlight& source = ahead_[given_ - told];
            ++given_;
            // decided, or the first not told (planned once all before it were)
            if (!readableAhead(source.planned)) {
                source.outcome = steps_.finish(source.planned);
                steps_.letGo();  // the workers write into its folder next
                continue;
            }
            std::string strand = strandOf(source.planned);
            if (strand != group.strand || group.placings.size() == kBatch) {
                giveToWriters(group);
                group = {std::move(strand), {}};
            }
            group.placings.push_back(placing(source));
        }
        giveToWriters(group);
        return carryingOn;
    }

    // What places the source once its folder's worker comes to it.
    std::shared_ptr<std::packaged_task<Placement()>> placing(InFlight& source) {
        awaitPrepared();
        std::optional<ConversionFailure> failure = steps_.obstacle(source.planned);
        source.leavesImage = !failure;
        auto placing = std::make_shared<std::packaged_task<Placement()>>(
            [&steps = steps_, &source, failure = std::move(failure)]() mutable {
                Placement placed;
                const ListenerNotes::Kept kept(placed.notes);
                placed.outcome = steps.place(source.planned, std::move(failure), std::move(source.prepared.converted));
                return placed;
            });
        source.placed = placing->get_future();
        return placing;
    }

    void giveToWriters(const Group& group) {
        if (group.placings.empty()) return;
        writers_.give(group.strand, [&steps = steps_, placings = group.placings] {
            for (const auto& placing : placings) (*placing)();
            steps.letGo();  // no other run waits for the folder while its strand waits for more
        });
    }

    SourceOutcome told(InFlight& source) {
        if (source.outcome) return std::move(*source.outcome);
        SourceOutcome outcome = steps_.tell(source.placed.get());
        if (source.leavesImage) steps_.leave(source.prepared.image);
        return outcome;
    }

    const std::vector<LibrarySource>& sources_;
    const std::size_t window_;
    SourceSteps& steps_;
    LibraryRunListener& listener_;
    std::size_t next_ = 0;   // the first source not planned
    std::size_t given_ = 0;  // sources given to their folders, decided or finished here
    // planned and not told, in order; the workers below refer to them, so they outlive them
    std::deque<InFlight> ahead_;
    std::size_t preparedInHand_ = 0;  // of the batches the readers gave back, not given yet
    ReadAhead<std::size_t> readers_;  // each batch's count, once prepared
    FolderStrands writers_;
};

}  // namespace

std::size_t defaultJobs() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8); }

std::string presetFolderOf(const LibrarySource& source, const std::string& outputFolder) {
    return withRelative(source, outputFolder, heldByWindows(source.relativeFolder.str()));
}

std::vector<SourceOutcome> runLibrary(const std::vector<LibrarySource>& sources, const LibraryRunOptions& options,
                                      ParameterImage& working, const ParameterImage& defaults,
                                      LibraryRunListener& listener) {
    RunRecord run(options.check, listener);
    LockFreeWaits told(listener, run.folders);
    SourceSteps steps(options, run, working, defaults, told);
    std::vector<SourceOutcome> outcomes;
    outcomes.reserve(sources.size());
    if (options.jobs <= 1) runInTurn(sources, steps, told, outcomes);
    else WorkedRun(sources, options.jobs, steps, told).run(outcomes);
    run.folders.writeRecords();
    for (const Orphan& orphan : run.folders.orphansBelow(options.folders)) listener.orphanKept(orphan);
    return outcomes;
}

}  // namespace murik
