/*
 * Decides whether a finished run needs a closing box and composes that box's text. Each list
 * builder turns the run's outcomes into lines and hands them to one formatter, which answers an
 * empty string when there are no lines, so summaryText can leave a part out by finding it empty.
 * The functions only read what they are given and return text; showing the box is left to the
 * caller.
 */
#include "plugin_batch/batch_summary.h"

#include <algorithm>

#include "batch/run_counts.h"
#include "batch/run_report.h"
#include "convert/failure_reasons.h"
#include "convert/source_paths.h"

namespace murik {
namespace {

constexpr std::size_t kLinesListed = 20;  // a longer list would not fit on the screen

// The heading counts all lines, not just the shown ones: 23 failures give "23 failed:", the first
// twenty lines and "... and 3 more".
std::string listed(const std::string& word, const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    std::string text = groupedNumber(lines.size()) + " " + word + ":";
    for (std::size_t i = 0; i < lines.size() && i < kLinesListed; ++i) text += "\n" + lines[i];
    if (lines.size() > kLinesListed) text += "\n... and " + groupedNumber(lines.size() - kLinesListed) + " more";
    return text;
}

std::string failureList(const std::vector<SourceOutcome>& outcomes) {
    std::vector<std::string> lines;
    for (const SourceOutcome& outcome : outcomes)
        if (outcome.failure) lines.push_back(outcome.source + ": " + failureText(outcome));
    return listed("failed", lines);
}

std::string skippedList(const std::vector<SourceOutcome>& outcomes) {
    std::vector<std::string> lines;
    // A source that has both a skip reason and a failure is listed under the failures alone, so it
    // does not appear twice.
    for (const SourceOutcome& outcome : outcomes)
        if (outcome.skipped && !outcome.failure) lines.push_back(outcome.source + ": " + *outcome.skipped);
    return listed("skipped", lines);
}

std::string renameList(const std::vector<SourceOutcome>& outcomes) {
    std::vector<std::string> lines;
    for (const SourceOutcome& outcome : outcomes)
        if (outcome.renamed())
            lines.push_back(outcome.source + " -> " + fileNameOf(*outcome.preset) + " (" + renameWhy(outcome) + ")");
    return listed("renamed", lines);
}

}  // namespace

bool needsSummary(const std::vector<SourceOutcome>& outcomes, const RunNotes& notes) {
    return notes.temporariesRemoved > 0 || !notes.orphans.empty() || !notes.unreadableRecords.empty() ||
           std::any_of(outcomes.begin(), outcomes.end(), [](const SourceOutcome& o) { return !o.converted() || o.renamed(); });
}

std::string summaryText(const std::vector<SourceOutcome>& outcomes, const std::string& reportLine,
                        const RunNotes& notes) {
    std::string text = countsText(countsOf(outcomes, notes));
    for (const std::string& folder : notes.unreadableRecords) text += "\n\n" + unreadableRecordText(folder);
    // The order here is the order in the box; each part that has text is set off by a blank line.
    for (const std::string& part : {failureList(outcomes), skippedList(outcomes), renameList(outcomes), reportLine})
        if (!part.empty()) text += "\n\n" + part;
    return text;
}

}  // namespace murik
