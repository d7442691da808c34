#include "batch/library_run.h"

#include <algorithm>
#include <map>
#include <optional>

#include "batch/sources_seen.h"
#include "convert/case_folding.h"
#include "convert/path_normalisation.h"
#include "convert/failure_reasons.h"
#include "convert/source_paths.h"
#include "convert/windows_names.h"
#include "platform/files.h"

namespace murik {
namespace {

class SourceDiagnostics final : public DiagnosticSink {
public:
    SourceDiagnostics(const std::string& source, LibraryRunListener& listener) : source_(source), listener_(listener) {}
    void diagnostic(const Diagnostic& diagnostic) override { listener_.diagnostic(source_, diagnostic); }

private:
    const std::string& source_;
    LibraryRunListener& listener_;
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
// is asked once per folder, not per patch: the answer holds for every source going there.
class FoldersMade {
public:
    std::optional<ConversionFailure> obstacle(const LibrarySource& source, const std::string& folder,
                                              const LibraryRunOptions& options) {
        const auto [at, added] = answers_.try_emplace(folder);
        if (added) at->second = prepareFolder(source, folder, options);
        return at->second;
    }

private:
    std::map<std::string, std::optional<ConversionFailure>> answers_;  // by the folder as the run spells it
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
        const std::string held = heldByWindows(source.relativeFolder);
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

SourceOutcome convertOne(const LibrarySource& source, const LibraryRunOptions& options, RunRecord& run,
                         ParameterImage& working, const ParameterImage& defaults, LibraryRunListener& listener) {
    SourceOutcome outcome{source.path, std::nullopt, std::nullopt, {}};
    if (source.failure) {
        outcome.failure = source.failure;
        return outcome;
    }
    if (!source.skipped.empty()) {
        outcome.skipped = source.skipped;
        return outcome;
    }
    // opened once: what it is, which file it is, and then its bytes come from the one handle
    std::optional<platform::ReadFile> patch;
    using Listed = platform::ReadFile::Listed;
    if (options.openedFirst) patch.emplace(source.path, source.listedAsFile ? Listed::asFile : Listed::no);
    if (options.oncePerFile) {
        const platform::ReadFile* opened = patch ? &*patch : nullptr;
        if (const std::optional<std::string> earlier = run.seen.earlierMention(source.path, opened)) {
            outcome.skipped = "given before as " + *earlier;
            return outcome;
        }
    }
    const ConversionJob job{source.path, run.mirrored.folderOf(source, options.outputFolder), baseNameOf(source.path),
                            !options.check};
    if (patch) outcome.failure = unreadable(source.path, *patch);
    if (!outcome.failure && options.foldersMade)
        outcome.failure = run.foldersMade.obstacle(source, job.exportFolder, options);
    if (outcome.failure) {
        outcome.keptPreset = run.folders.earlierPreset(job.exportFolder, source.path);
        return outcome;
    }

    SourceDiagnostics diagnostics(source.path, listener);
    outcome = convertInRun(run.folders, working, defaults, job, patch ? &patch->stream() : nullptr, diagnostics);
    sayFolderRenamed(outcome, withRelative(source, options.outputFolder, source.relativeFolder),
                     presetFolderOf(source, options.outputFolder));
    return outcome;
}

}  // namespace

std::string presetFolderOf(const LibrarySource& source, const std::string& outputFolder) {
    return withRelative(source, outputFolder, heldByWindows(source.relativeFolder));
}

std::vector<SourceOutcome> runLibrary(const std::vector<LibrarySource>& sources, const LibraryRunOptions& options,
                                      ParameterImage& working, const ParameterImage& defaults,
                                      LibraryRunListener& listener) {
    RunRecord run(options.check, listener);
    std::vector<SourceOutcome> outcomes;
    outcomes.reserve(sources.size());
    for (const LibrarySource& source : sources) {
        if (!listener.carryOn(outcomes.size(), sources.size())) break;
        outcomes.push_back(convertOne(source, options, run, working, defaults, listener));
        listener.fileDone(outcomes.back(), outcomes.size(), sources.size());
    }
    run.folders.writeRecords();
    for (const Orphan& orphan : run.folders.orphansBelow(options.folders)) listener.orphanKept(orphan);
    return outcomes;
}

}  // namespace murik
