/*
 * Composes the texts about dropped sources from counts, names and outcomes, without showing or
 * storing them. The choice is told by names where these fit and by counts otherwise. The two texts
 * about a finished run compare the number of outcomes with the total to tell a stopped run from a
 * complete one.
 */
#include "plugin_batch/library_texts.h"

#include "batch/run_counts.h"
#include "convert/source_paths.h"
#include "platform/files.h"
#include "plugin_batch/fixed_text.h"
#include "plugin_batch/source_list_text.h"

namespace murik {
namespace {

// CONVERT stops a scan or a run after the step at hand.
const std::string kHowToStop = ": press CONVERT to stop";

// The dropped patches as the dialog lists its choice; empty when they do not all fit.
std::string listed(const std::vector<std::string>& patches) {
    FixedText text;
    bool shortened = false;
    for (const std::string& patch : patches)
        appendToListText(text, patches.size() == 1 ? patch : fileNameOf(patch), shortened);
    // One name left out gives up the whole list, since a partial one would hide patches; the
    // caller then falls back to a count. This also happens to a single patch whose full path is
    // too long.
    return shortened ? std::string() : text.str();
}

// A folder by its name; a drive's root, which has none, by its path ("C:\\").
std::string shownFolder(const std::string& folder) {
    // Only the test for a root uses the trimmed path: "C:\" becomes "C:" and ends in a colon, a
    // path of separators alone becomes empty, and both are shown as they came.
    std::string_view trimmed = folder;
    while (!trimmed.empty() && platform::isPathSeparator(trimmed.back())) trimmed.remove_suffix(1);
    const bool root = trimmed.empty() || trimmed.back() == ':';
    return root ? folder : folderNameOf(folder);
}

// Starts with a space so that it can follow the patch count directly, and is empty when no folder
// was dropped. Patches dropped on their own are counted as files beside the folders.
std::string from(const DroppedLibrary& dropped) {
    if (dropped.folders.empty()) return {};
    const std::string folders =
        dropped.folders.size() == 1 ? shownFolder(dropped.folders[0]) : counted(dropped.folders.size(), "folder", "folders");
    if (dropped.patches.empty()) return " from " + folders;
    return " from " + folders + " and " + counted(dropped.patches.size(), "file", "files");
}

}  // namespace

std::string scanningText(std::size_t found) {
    return "Scanning: " + counted(found, "patch", "patches") + " found" + kHowToStop;
}

std::string convertingText(std::size_t current, std::size_t total) {
    return "Converting " + groupedNumber(current) + " of " + groupedNumber(total) + kHowToStop;
}

std::string runOutcomeText(const std::vector<SourceOutcome>& outcomes, std::size_t total, ReportState report) {
    // Counted without the run's notes, unlike in libraryFinishedText, so what only the notes tell
    // stays out of this short line.
    const RunCounts counts = countsOf(outcomes);
    std::string text = outcomes.size() == total
                           ? std::string()
                           : "Stopped after " + groupedNumber(outcomes.size()) + " of " + groupedNumber(total) + ": ";
    // The converted count is told even when it is 0; the other two appear only above 0. A run
    // stopped after 10 of 50 sources with 8 converted and 2 failed reads "Stopped after 10 of 50:
    // 8 converted, 2 failed".
    text += groupedNumber(counts.converted) + " converted";
    if (counts.skipped > 0) text += ", " + groupedNumber(counts.skipped) + " skipped";
    if (counts.failed > 0) text += ", " + groupedNumber(counts.failed) + " failed";
    if (report == ReportState::written) text += ": see the report in the export folder";
    if (report == ReportState::notWritten) text += ": the report could not be written";
    return text;
}

std::string droppedChoiceText(const DroppedLibrary& dropped) {
    std::string text = dropped.folders.empty() ? listed(dropped.patches) : std::string();
    // Reached when folders were dropped or the names did not fit; without folders, 40 patches read
    // just "40 patches".
    if (text.empty()) text = counted(dropped.sources.size(), "patch", "patches") + from(dropped);
    if (dropped.otherFiles > 0) text += " (" + counted(dropped.otherFiles, "other file", "other files") + " ignored)";
    return text;
}

std::string libraryFinishedText(const std::vector<SourceOutcome>& outcomes, std::size_t total,
                                const std::string& reportLine, const RunNotes& notes) {
    const RunCounts counts = countsOf(outcomes, notes);
    // A complete run gets the full counts sentence; a stopped one gets the bare details, to which
    // the full stop is added here.
    const std::string done = outcomes.size() == total ? countsText(counts)
                                                      : "Stopped after " + groupedNumber(outcomes.size()) + " of " +
                                                            counted(total, "patch", "patches") + ": " +
                                                            countsDetail(counts) + ".";
    std::string text = "Finished Converting\n\n" + done;
    for (const std::string& folder : notes.unreadableRecords) text += "\n\n" + unreadableRecordText(folder);
    if (!reportLine.empty()) text += "\n\n" + reportLine;
    return text;
}

}  // namespace murik
