/*
 * Tallies the outcomes of a run and puts the tallies into words. countsOf files each source under
 * exactly one of failed, skipped or converted, so those three add up to the patches. countsText
 * sets the number of patches before countsDetail, whose optional parts go through appendPart and
 * vanish at zero.
 */
#include "batch/run_counts.h"

#include <set>

namespace murik {
namespace {

void appendPart(std::string& text, std::string_view separator, std::size_t number, const std::string& part) {
    if (number > 0) (text += separator) += part;
}

}  // namespace

std::string groupedNumber(std::size_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left are a multiple of three: in 1834 that
        // is at i = 1, giving "1,834". Without i > 0, 206 would become ",206".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

RunCounts countsOf(const std::vector<SourceOutcome>& outcomes, const RunNotes& notes) {
    RunCounts counts;
    counts.patches = outcomes.size();
    counts.orphans = notes.orphans.size();
    counts.temporariesRemoved = notes.temporariesRemoved;
    std::set<std::string> keptPresets;  // one file is kept once, however many sources passed it
    for (const SourceOutcome& outcome : outcomes) {
        // Failure is tested first, so an outcome that also carries a skipped reason counts as
        // failed alone.
        if (outcome.failure) {
            ++counts.failed;
            continue;
        }
        if (outcome.skipped) {
            ++counts.skipped;
            continue;
        }
        ++counts.converted;
        if (outcome.renamed()) ++counts.renamed;
        if (!outcome.diagnostics.empty()) ++counts.withValuesOutOfRange;
        if (!outcome.placement) continue;
        // The set is keyed by the path of the file in the way: two sources renamed past the same
        // preset add one.
        if (outcome.placement->change == NameChange::heldByPreset) keptPresets.insert(outcome.placement->wantedPath);
        if (outcome.placement->replacesOwn) ++counts.olderPresetsReplaced;
    }
    counts.otherPatchesPresetsKept = keptPresets.size();
    return counts;
}

// Zero takes the plural: "0 patches".
std::string counted(std::size_t number, std::string_view one, std::string_view many) {
    return groupedNumber(number) + " " + std::string(number == 1 ? one : many);
}

std::string countsDetail(const RunCounts& counts, bool check) {
    std::string of;
    // The separator depends on what is already in the brackets: with nothing renamed, the second
    // part opens them without a comma, as in "(20 with values out of range)".
    appendPart(of, of.empty() ? "" : ", ", counts.renamed, groupedNumber(counts.renamed) + " renamed");
    appendPart(of, of.empty() ? "" : ", ", counts.withValuesOutOfRange,
               groupedNumber(counts.withValuesOutOfRange) + " with values out of range");
    std::string text = groupedNumber(counts.converted) + (check ? " checked" : " converted");
    if (!of.empty()) text += " (" + of + ")";
    // Failures are stated even at zero, so "0 failed" appears after a run without any.
    text += ", " + groupedNumber(counts.failed) + " failed";
    appendPart(text, ", ", counts.skipped, groupedNumber(counts.skipped) + " skipped");
    appendPart(text, ", ", counts.orphans,
               counted(counts.orphans, "preset whose patch is gone", "presets whose patch is gone"));
    appendPart(text, "; ", counts.otherPatchesPresetsKept,
               counted(counts.otherPatchesPresetsKept, "preset of another patch", "presets of other patches") +
                   " kept");
    const std::string older =
        counted(counts.olderPresetsReplaced, "older preset of the same patch", "older presets of the same patches");
    appendPart(text, "; ", counts.olderPresetsReplaced,
               check ? "would replace " + older : older + " replaced");
    appendPart(text, "; ", counts.temporariesRemoved,
               counted(counts.temporariesRemoved, "temporary file", "temporary files") + " removed");
    return text;
}

std::string countsText(const RunCounts& counts, bool check) {
    return counted(counts.patches, "patch", "patches") + ": " + countsDetail(counts, check) + ".";
}

}  // namespace murik
