/*
 * Counts the outcomes of a run and words the totals. countsOf sorts each outcome into failed,
 * skipped or converted, and countsDetail turns the numbers into one line, which countsText
 * completes with the number of patches. Optional parts go through appendPart, which drops those
 * that are zero.
 */
#include "batch/run_counts.h"

#include "batch/library_texts.h"

namespace murik {
namespace {

void appendPart(std::string& text, std::string_view separator, std::size_t number, const std::string& part) {
    if (number > 0) (text += separator) += part;
}

}  // namespace

RunCounts countsOf(const std::vector<SourceOutcome>& outcomes, std::size_t temporariesRemoved) {
    RunCounts counts;
    counts.patches = outcomes.size();
    counts.temporariesRemoved = temporariesRemoved;
    for (const SourceOutcome& outcome : outcomes) {
        // Failure is tested before skipping and each ends the turn, so a source lands in just one
        // group and converted, failed and skipped add up to patches.
        if (outcome.failure) {
            ++counts.failed;
            continue;
        }
        if (outcome.skipped) {
            ++counts.skipped;
            continue;
        }
        ++counts.converted;
        // One converted source may raise several of the counts below, so they need not add up to
        // converted.
        if (outcome.renamedFrom) ++counts.renamed;
        if (!outcome.diagnostics.empty()) ++counts.withValuesOutOfRange;
        if (outcome.nameHeldByOtherPatch) ++counts.otherPatchesPresetsKept;
        if (outcome.replaced) ++counts.olderPresetsReplaced;
    }
    return counts;
}

std::string counted(std::size_t number, std::string_view one, std::string_view many) {
    // Only 1 takes the singular; 0 reads with `many`.
    return groupedNumber(number) + " " + std::string(number == 1 ? one : many);
}

std::string countsDetail(const RunCounts& counts, std::string_view convertedWord) {
    std::string of;
    appendPart(of, of.empty() ? "" : ", ", counts.renamed, groupedNumber(counts.renamed) + " renamed");
    // The separator is chosen before the call changes `of`. With 0 renamed and 20 out of range
    // `of` is still empty, so no comma leads the bracket.
    appendPart(of, of.empty() ? "" : ", ", counts.withValuesOutOfRange,
               groupedNumber(counts.withValuesOutOfRange) + " with values out of range");
    std::string text = groupedNumber(counts.converted) + " " + std::string(convertedWord);
    if (!of.empty()) text += " (" + of + ")";
    // Failures are told even when there are none, unlike the optional parts.
    text += ", " + groupedNumber(counts.failed) + " failed";
    appendPart(text, ", ", counts.skipped, groupedNumber(counts.skipped) + " skipped");
    appendPart(text, "; ", counts.otherPatchesPresetsKept,
               counted(counts.otherPatchesPresetsKept, "preset of another patch", "presets of other patches") +
                   " kept");
    appendPart(text, "; ", counts.olderPresetsReplaced,
               counted(counts.olderPresetsReplaced, "older preset of the same patch",
                       "older presets of the same patches") +
                   " replaced");
    appendPart(text, "; ", counts.temporariesRemoved,
               counted(counts.temporariesRemoved, "temporary file", "temporary files") + " removed");
    return text;
}

std::string countsText(const RunCounts& counts, std::string_view convertedWord) {
    return counted(counts.patches, "patch", "patches") + ": " + countsDetail(counts, convertedWord) + ".";
}

}  // namespace murik
