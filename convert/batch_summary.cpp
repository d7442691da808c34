/*
 * Builds the text of the closing box from a run's outcomes. Each list is gathered whole and cut
 * only when it is put into text, so its heading counts every entry. A list without entries becomes
 * an empty string, which summaryText passes over, so no stray blank lines appear.
 */
#include "convert/batch_summary.h"

#include <algorithm>

#include "convert/failure_reasons.h"
#include "convert/source_paths.h"
#include "convert/windows_names.h"

namespace murik {
namespace {

constexpr std::size_t kLinesListed = 20;  // a longer list would not fit on the screen

std::string listed(const std::string& heading, const std::vector<std::string>& lines) {
    std::string text = heading;
    // With 23 lines, 20 are listed and "... and 3 more" follows; with exactly 20 there is no such
    // ending.
    for (std::size_t i = 0; i < lines.size() && i < kLinesListed; ++i) text += "\n" + lines[i];
    if (lines.size() > kLinesListed) text += "\n... and " + std::to_string(lines.size() - kLinesListed) + " more";
    return text;
}

std::string failureList(const std::vector<SourceOutcome>& outcomes) {
    std::vector<std::string> lines;
    for (const SourceOutcome& outcome : outcomes)
        if (outcome.failure) lines.push_back(outcome.source + ": " + describeFailure(*outcome.failure));
    if (lines.empty()) return {};
    return listed(std::to_string(lines.size()) + (lines.size() == 1 ? " file was" : " files were") + " not converted:",
                  lines);
}

std::string renameList(const std::vector<SourceOutcome>& outcomes) {
    std::vector<std::string> lines;
    for (const SourceOutcome& outcome : outcomes) {
        // Whoever sets renamedFrom must set `preset` as well, as it is read below without a test.
        if (!outcome.renamedFrom) continue;
        const std::string wanted = fileNameOf(*outcome.renamedFrom);
        // The order of the cases matters: a name taken in this run is reported before one held by
        // another patch, and whyWindowsRenamed is asked only when neither flag is set.
        lines.push_back(outcome.source + " -> " + fileNameOf(*outcome.preset) + " (" + wanted +
                        (outcome.nameWasTaken           ? std::string(" was taken by an earlier patch of this run)")
                         : outcome.nameHeldByOtherPatch ? std::string(" holds another patch's preset)")
                                                        : " is " + std::string(whyWindowsRenamed(*outcome.renamedFrom)) + ")"));
    }
    if (lines.empty()) return {};
    return listed(std::to_string(lines.size()) + (lines.size() == 1 ? " preset was" : " presets were") + " renamed:",
                  lines);
}

}  // namespace

bool needsSummary(const std::vector<SourceOutcome>& outcomes) {
    return std::any_of(outcomes.begin(), outcomes.end(),
                       [](const SourceOutcome& o) { return o.failure || o.renamedFrom.has_value(); });
}

std::string withRemovedTemporaries(const std::string& text, std::size_t count) {
    if (count == 0) return text;
    const std::string line = std::to_string(count) + (count == 1 ? " temporary file" : " temporary files") +
                             " of conversions that ended early removed.";
    // The blank line goes in only after existing text, so the sentence can also stand alone.
    return text.empty() ? line : text + "\n\n" + line;
}

std::string summaryText(const std::vector<SourceOutcome>& outcomes, const std::string& reportLine) {
    std::string text;
    // The order here is the order in the box. The separator depends on what is already in `text`,
    // so whichever part comes first starts without blank lines.
    for (const std::string& part : {failureList(outcomes), renameList(outcomes), reportLine})
        if (!part.empty()) text += (text.empty() ? "" : "\n\n") + part;
    return text;
}

}  // namespace murik
