#include "batch/library_run.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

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
        const auto end =
            static_cast<std::size_t>(std::find_if(relative.begin(), relative.end(), platform::isPathSeparator) - relative.begin());
        held += nameWindowsHolds(relative.substr(0, end));
        if (end == relative.size()) return held;
        held += relative[end];
        relative.remove_prefix(end + 1);
    }
}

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

class ListenerNotes final : public FolderNotes {
public:
    explicit ListenerNotes(LibraryRunListener& listener) : listener_(listener) {}
    void recordUnreadable(const std::string& folder) override { listener_.recordUnreadable(folder); }
    void temporariesRemoved(const std::string& folder, std::size_t count) override {
        listener_.temporariesRemoved(folder, count);
    }

private:
    LibraryRunListener& listener_;
};

// Mirrored folders whose names differ only in case are one folder, as Windows has it: each name
// of a relative folder is spelled as the run first met it, or as a folder on disk spells it.
class MirroredFolders {
public:
    std::string folderOf(const LibrarySource& source, const std::string& outputFolder) {
        std::string folder = withRelative(source, outputFolder, "");
        const std::string held = heldByWindows(source.relativeFolder.str());
        std::string_view relative = held;
        while (!relative.empty()) {
            const auto end = static_cast<std::size_t>(
                std::find_if(relative.begin(), relative.end(), platform::isPathSeparator) - relative.begin());
            folder = spelledBelow(folder, std::string(relative.substr(0, end)));
            relative.remove_prefix(std::min(end + 1, relative.size()));
        }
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

    std::map<std::string, std::string> spellings_;  // folded normal form to the spelling used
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

    // Its folder made, its preset named and written, its diagnostics told. One not prepared
    // ahead is read and converted here, once its folder is made, its diagnostics told as they
    // happen.
    SourceOutcome finish(Planned& planned, std::optional<Prepared> prepared) {
        if (planned.decided) return std::move(*planned.decided);
        const LibrarySource& source = *planned.source;
        const ConversionJob& job = planned.job;
        SourceOutcome outcome{source.path, std::nullopt, std::nullopt, {}};
        if (planned.patch) outcome.failure = unreadable(source.path, *planned.patch);
        if (!outcome.failure && options_.foldersMade)
            outcome.failure = run_.foldersMade.obstacle(source, job.exportFolder, options_);
        if (outcome.failure) {
            outcome.keptPreset = run_.folders.earlierPreset(job.exportFolder, source.path);
            return outcome;
        }
        Converted converted;
        if (prepared) {
            converted = std::move(prepared->converted);
            working_ = prepared->image;
            for (const Diagnostic& diagnostic : converted.diagnostics) listener_.diagnostic(source.path, diagnostic);
        } else {
            SourceDiagnostics told(source.path, &listener_);
            convert(planned, working_, told, converted);
        }
        outcome = placeInRun(run_.folders, job, converted.encoded, converted.digest, std::move(converted.diagnostics));
        sayFolderRenamed(outcome, withRelative(source, options_.outputFolder, source.relativeFolder),
                         presetFolderOf(source, options_.outputFolder));
        return outcome;
    }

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
        outcomes.push_back(steps.finish(planned, std::nullopt));
        listener.fileDone(outcomes.back(), outcomes.size(), sources.size());
    }
}

// A few sources ahead of the one the run tells, each patch read and converted by the workers.
constexpr std::size_t kAheadPerJob = 4;

void runWithWorkers(const std::vector<LibrarySource>& sources, std::size_t jobs, SourceSteps& steps,
                    LibraryRunListener& listener, std::vector<SourceOutcome>& outcomes) {
    ReadAhead<Prepared> workers(std::min(jobs, sources.size()));
    std::deque<Planned> ahead;  // planned and not told, in order
    std::size_t next = 0;
    while (outcomes.size() < sources.size()) {
        for (; next < sources.size() && ahead.size() < jobs * kAheadPerJob; ++next) {
            if (!ahead.empty() && !patchByName(sources[next])) break;
            ahead.push_back(steps.plan(sources[next]));
            if (readableAhead(ahead.back()))
                workers.give([&steps, planned = ahead.back()] { return steps.prepare(planned); });
        }
        if (!listener.carryOn(outcomes.size(), sources.size())) break;
        Planned planned = std::move(ahead.front());
        ahead.pop_front();
        std::optional<Prepared> prepared;
        if (readableAhead(planned)) prepared = workers.take();
        outcomes.push_back(steps.finish(planned, std::move(prepared)));
        listener.fileDone(outcomes.back(), outcomes.size(), sources.size());
    }
}

}  // namespace

std::size_t defaultJobs() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8); }

std::string presetFolderOf(const LibrarySource& source, const std::string& outputFolder) {
    return withRelative(source, outputFolder, heldByWindows(source.relativeFolder.str()));
}

std::vector<SourceOutcome> runLibrary(const std::vector<LibrarySource>& sources, const LibraryRunOptions& options,
                                      ParameterImage& working, const ParameterImage& defaults,
                                      LibraryRunListener& listener) {
    RunRecord run(options.check, listener);
    SourceSteps steps(options, run, working, defaults, listener);
    std::vector<SourceOutcome> outcomes;
    outcomes.reserve(sources.size());
    if (options.jobs <= 1) runInTurn(sources, steps, listener, outcomes);
    else runWithWorkers(sources, options.jobs, steps, listener, outcomes);
    run.folders.writeRecords();
    for (const Orphan& orphan : run.folders.orphansBelow(options.folders)) listener.orphanKept(orphan);
    return outcomes;
}

}  // namespace murik
