/*
 * Turns the outcomes of a run into the report's text, in memory only. needsReport tells whether
 * there is anything to report; reportText then puts a heading, a count line and one block per
 * source together. Text that can come from outside passes through reportable before its line end
 * is added, so a name containing a line break cannot start a line of its own.
 */
#include "convert/run_report.h"

#include <algorithm>
#include <cstdio>

#include "convert/failure_reasons.h"
#include "convert/name_characters.h"
#include "convert/source_paths.h"
#include "convert/windows_names.h"
#include "platform/files.h"

namespace murik {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kIndent = "    ";

// Names and texts from outside as UTF-8 that cannot break a line: a byte outside UTF-8 shows as
// U+FFFD, a control character as '?'.
std::string reportable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // A length above 1 means a whole multi-byte character, which is copied unchanged; a single
        // byte of 0x80 or more belongs to none and is replaced. The length must be at least 1, or
        // the loop would not advance.
        const std::size_t bytes = characterBytes(text, at);
        const auto first = static_cast<unsigned char>(text[at]);
        if (bytes > 1) shown += text.substr(at, bytes);
        else if (first >= 0x80) shown += kReplacement;
        else shown += first < 0x20 || first == 0x7F ? '?' : static_cast<char>(first);
        at += bytes;
    }
    return shown;
}

// The preset's path below the export folder: its file name, or for a library's tree the
// subfolders too ("Pads\Warm Pad.fxp").
std::string presetBelow(std::string_view preset, std::string_view exportFolder) {
    const auto separator = platform::isPathSeparator;
    // Also the case for an export folder of ".": pathInFolder leaves it out of the path, so the
    // path does not start with it.
    if (!preset.starts_with(exportFolder)) return fileNameOf(preset);
    std::string_view below = preset.substr(exportFolder.size());
    // A matching start is not enough: "/out" also begins "/output/a.fxp", but the rest,
    // "put/a.fxp", does not start with a separator, so only the file name is shown. A folder that
    // ends in a separator has already proved the match.
    const bool inside = (!exportFolder.empty() && separator(exportFolder.back())) || (!below.empty() && separator(below.front()));
    if (!inside) return fileNameOf(preset);
    while (!below.empty() && separator(below.front())) below.remove_prefix(1);
    return std::string(below);
}

// The order matters: skipped and failure are ruled out first, and an outcome with neither must
// hold a preset, because it is dereferenced without a check.
std::string outcomeLine(const SourceOutcome& outcome, std::string_view exportFolder) {
    if (outcome.skipped) return "skipped: " + *outcome.skipped;
    if (outcome.failure) return "not converted: " + describeFailure(*outcome.failure);
    std::string line = "converted to " + presetBelow(*outcome.preset, exportFolder);
    // An earlier patch of this run is named as the cause before a preset of another patch; when
    // neither flag is set, the cut name was one Windows cannot hold, and whyWindowsRenamed words
    // the reason from the path.
    if (outcome.renamedFrom)
        line += " (renamed from " + fileNameOf(*outcome.renamedFrom) +
                (outcome.nameWasTaken           ? std::string(", which an earlier patch of this run took)")
                 : outcome.nameHeldByOtherPatch ? std::string(", which holds another patch's preset)")
                                                : ", " + std::string(whyWindowsRenamed(*outcome.renamedFrom)) + ")");
    if (outcome.replaced) line += ", replacing an older preset of the same patch";
    return line;
}

std::string diagnosticLine(const Diagnostic& diagnostic) {
    return "value out of range: field " + std::to_string(diagnostic.field) + ", line " +
           std::to_string(diagnostic.line) + ", value " + quotedValue(diagnostic.value) + ", diagnostic " +
           std::to_string(diagnostic.code);
}

// Values out of range are summed over all the outcomes, whether or not they were converted.
std::string countLine(const std::vector<SourceOutcome>& outcomes) {
    const auto count = [&](auto predicate) { return std::count_if(outcomes.begin(), outcomes.end(), predicate); };
    const auto converted = count([](const SourceOutcome& o) { return o.converted(); });
    const auto renamed = count([](const SourceOutcome& o) { return o.renamedFrom.has_value(); });
    const auto heldByOther = count([](const SourceOutcome& o) { return o.nameHeldByOtherPatch; });
    const auto replaced = count([](const SourceOutcome& o) { return o.replaced; });
    const auto skipped = count([](const SourceOutcome& o) { return o.skipped.has_value(); });
    std::size_t values = 0;
    for (const SourceOutcome& outcome : outcomes) values += outcome.diagnostics.size();
    // Sources not converted are the remainder: 10 outcomes with 7 converted and 1 skipped give 2.
    // This holds only while no outcome counts as both converted and skipped. The size is cast
    // because the counts are signed. The parts on other patches' presets, replacements and skips
    // appear only when they are above zero.
    return "Patches: " + std::to_string(outcomes.size()) + ". Converted: " + std::to_string(converted) +
           ", of them renamed: " + std::to_string(renamed) +
           (heldByOther > 0 ? " (" + std::to_string(heldByOther) + " past another patch's preset)" : "") +
           (replaced > 0 ? ", replacing an older preset of the same patch: " + std::to_string(replaced) : "") +
           (skipped > 0 ? ". Skipped as given before: " + std::to_string(skipped) : "") + ". Not converted: " +
           std::to_string(static_cast<std::ptrdiff_t>(outcomes.size()) - converted - skipped) +
           ". Values out of range: " + std::to_string(values) + ".";
}

}  // namespace

// An empty list gives false, so a run without sources counts as clean.
bool needsReport(const std::vector<SourceOutcome>& outcomes) {
    return std::any_of(outcomes.begin(), outcomes.end(), [](const SourceOutcome& o) {
        return !o.converted() || o.renamedFrom.has_value() || !o.diagnostics.empty();
    });
}

std::string formattedTime(const platform::LocalTime& time) {
    char text[80];  // room for any int, so the format is never cut
    // Zero padding keeps the columns fixed: 5 March 2024, 9:07:02 gives "2024-03-05 09:07:02".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

std::string reportText(const platform::LocalTime& written, std::string_view exportFolder,
                       const std::vector<SourceOutcome>& outcomes) {
    std::string text;
    // The inner parentheses make both additions go to text; without them += groups from the right
    // and would try to extend content.
    const auto line = [&text](std::string_view content) { (text += content) += kLineEnd; };
    line("Murik RE Converter report");
    line("Date: " + formattedTime(written));
    line("Export folder: " + reportable(exportFolder));
    line(countLine(outcomes));
    for (const SourceOutcome& outcome : outcomes) {
        line("");
        line(reportable(outcome.source));
        // Cleaned after the line is assembled, so that file names and reasons inside it are
        // covered too.
        line(std::string(kIndent) + reportable(outcomeLine(outcome, exportFolder)));
        for (const Diagnostic& diagnostic : outcome.diagnostics)
            line(std::string(kIndent) + reportable(diagnosticLine(diagnostic)));
    }
    return text;
}

}  // namespace murik
