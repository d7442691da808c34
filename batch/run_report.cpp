/*
 * Builds a run's report as text and words the parts other output also uses: why a source failed,
 * why a preset was renamed, and the time. writeReport writes the heading lines first, then goes
 * through the outcomes once more for each section, with a small predicate choosing the items.
 * Lines gathers the text and passes it to the sink in pieces. Sections may overlap: a converted
 * source with values out of range stands under those values and again under the converted ones.
 */
#include "batch/run_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "batch/run_counts.h"
#include "convert/diagnostic_words.h"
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
    // The reserve is a first size, not a limit: a byte outside UTF-8 becomes three, so the result
    // can be longer than the input.
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // A length above 1 is a whole multi-byte character and is copied as it is; a lone byte
        // from 0x80 up belongs to none and is replaced. "Pad", 0xFF, line feed thus shows as
        // "Pad", U+FFFD, "?". The loop moves on by this length, so it relies on getting at least
        // 1.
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
    if (!preset.starts_with(exportFolder)) return fileNameOf(preset);
    std::string_view below = preset.substr(exportFolder.size());
    // A shared beginning does not prove that the preset lies in the folder: for "C:\Out", the
    // preset "C:\Output\Pad.fxp" leaves "put\Pad.fxp", with no separator at the join, and only its
    // file name is told. "C:\Out\Pads\Pad.fxp" leaves "\Pads\Pad.fxp", which is inside and loses
    // its leading separator below.
    const bool inside = (!exportFolder.empty() && separator(exportFolder.back())) || (!below.empty() && separator(below.front()));
    if (!inside) return fileNameOf(preset);
    while (!below.empty() && separator(below.front())) below.remove_prefix(1);
    return std::string(below);
}

bool failed(const SourceOutcome& o) { return o.failure.has_value(); }
// A failure outranks a skip, so an outcome that carries both is listed as failed and not here as
// well.
bool skipped(const SourceOutcome& o) { return o.skipped.has_value() && !o.failure; }
bool renamed(const SourceOutcome& o) { return o.renamed(); }
bool outOfRange(const SourceOutcome& o) { return o.converted() && !o.diagnostics.empty(); }
bool converted(const SourceOutcome& o) { return o.converted(); }

// Lines for the sink, which takes them in pieces of a few kilobytes.
class Lines {
public:
    Lines(ReportSink& sink, std::string_view exportFolder) : sink_(sink), exportFolder_(exportFolder) {}
    // What is still pending below kPiece goes out here, so the report is complete only once the
    // object is gone.
    ~Lines() { flush(); }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    void line(std::string_view text = {}) {
        (pending_ += text) += kLineEnd;
        // Tested after a whole line is added, so each piece ends at a line end and can be longer
        // than kPiece by part of its last line.
        if (pending_.size() >= kPiece) flush();
    }
    void indented(std::string_view text) { line(std::string(kIndent) + reportable(text)); }

    // One section: its heading with the count, then each item it holds, told by `entry`.
    // A heading of one item says `one` in place of `word` where it has its own.
    template <typename Item, typename Holds, typename Entry>
    void section(const std::vector<Item>& items, std::string_view word, Holds holds, Entry entry,
                 std::string_view one = {}) {
        // The heading gives the count before the items, so the items are gone through twice;
        // `holds` must answer the same both times.
        const auto count = static_cast<std::size_t>(std::count_if(items.begin(), items.end(), holds));
        if (count == 0) return;
        // The blank line belongs to the section, so an empty section leaves no gap either.
        line();
        line(groupedNumber(count) + " " + std::string(count == 1 && !one.empty() ? one : word) + ":");
        for (const Item& item : items)
            if (holds(item)) entry(item);
    }

    // Needs an outcome that has a preset, so it is asked only in the renamed and converted
    // sections.
    std::string below(const SourceOutcome& outcome) const { return presetBelow(*outcome.preset, exportFolder_); }
    std::string below(const Orphan& orphan) const { return presetBelow(orphan.preset, exportFolder_); }

private:
    static constexpr std::size_t kPiece = 16 * 1024;
    void flush() {
        if (pending_.empty()) return;
        sink_.write(pending_);
        pending_.clear();
    }

    // The sink and the export folder's text are referred to, not copied, and must outlive this
    // object.
    ReportSink& sink_;
    std::string_view exportFolder_;
    std::string pending_;
};

}  // namespace

std::string renameWhy(const SourceOutcome& outcome) {
    // Read without a test, so the outcome must have a placement; the report and the command line's
    // file line both ask renamed() first.
    const PresetPlacement& placement = *outcome.placement;
    // where a folder Windows cannot hold renamed the preset, its whole path tells which name it was
    const std::string wanted =
        placement.change == NameChange::folderRenamed ? placement.wantedPath : fileNameOf(placement.wantedPath);
    switch (placement.change) {
    case NameChange::heldByPreset: return wanted + " holds another patch's preset";
    case NameChange::heldByFile: return wanted + " is a file of yours";
    case NameChange::heldByFolder: return wanted + " is a folder";
    case NameChange::takenInRun: return wanted + " was taken by an earlier patch of this run";
    // A renamed folder ends here too, and whyWindowsRenamed gets the whole path in either case,
    // even where the words show only the file name.
    default: return wanted + " is " + std::string(whyWindowsRenamed(placement.wantedPath));
    }
}

namespace {

std::string withKeptPreset(std::string text, const SourceOutcome& outcome) {
    if (outcome.keptPreset) text += "; its earlier preset " + *outcome.keptPreset + " is kept as it was";
    return text;
}

}  // namespace

// Needs an outcome with a failure, as does failureInWords below; neither tests for it.
std::string failureText(const SourceOutcome& outcome) { return withKeptPreset(describeFailure(*outcome.failure), outcome); }

std::string failureInWords(const SourceOutcome& outcome) {
    return withKeptPreset(failureInWords(*outcome.failure), outcome);
}

bool needsReport(const std::vector<SourceOutcome>& outcomes, const RunNotes& notes) {
    // Removed temporaries alone do not call for a report. Failed and skipped sources are both
    // caught by the test for not being converted.
    return !notes.orphans.empty() || !notes.unreadableRecords.empty() ||
           std::any_of(outcomes.begin(), outcomes.end(),
                       [](const SourceOutcome& o) { return !o.converted() || o.renamed() || !o.diagnostics.empty(); });
}

std::string formattedTime(const platform::LocalTime& time) {
    // The sign is written apart from the digits: -210 minutes gives "-03:30", and -30 gives
    // "-00:30", where a sign taken from the hours would be lost.
    const int offset = std::abs(time.utcOffsetMinutes);
    char text[100];  // room for any int, so the format is never cut
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %c%02d:%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second, time.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

void writeReport(ReportSink& out, const ReportHeading& heading, const std::vector<SourceOutcome>& outcomes) {
    Lines lines(out, heading.exportFolder);
    lines.line("Murik RE Converter report");
    lines.line("Date: " + formattedTime(heading.written));
    lines.line("Export folder: " + reportable(heading.exportFolder));
    lines.line(countsText(countsOf(outcomes, heading.notes)));
    for (const std::string& folder : heading.notes.unreadableRecords) lines.line(reportable(unreadableRecordText(folder)));

    // Captures only `lines`, which outlives every section call below.
    const auto source = [&lines](const SourceOutcome& o) { lines.line(reportable(o.source)); };
    lines.section(outcomes, "failed", failed, [&](const SourceOutcome& o) {
        source(o);
        lines.indented(failureText(o));
    });
    lines.section(outcomes, "skipped", skipped, [&](const SourceOutcome& o) {
        source(o);
        lines.indented(*o.skipped);
    });
    lines.section(outcomes, "renamed", renamed, [&](const SourceOutcome& o) {
        source(o);
        // The line is joined first and made reportable as a whole by indented, so neither the path
        // nor the reason needs cleaning on its own.
        lines.indented(lines.below(o) + ": " + renameWhy(o));
    });
    // Every orphan is listed, hence a predicate that is always true. The last argument is the
    // heading for exactly one, as the plural words would not fit "1".
    lines.section(heading.notes.orphans, "presets whose patch is no longer there (kept)",
                  [](const Orphan&) { return true; }, [&](const Orphan& o) {
                      lines.line(reportable(o.source));
                      lines.indented(lines.below(o));
                  }, "preset whose patch is no longer there (kept)");
    lines.section(outcomes, "with values out of range", outOfRange, [&](const SourceOutcome& o) {
        source(o);
        for (const Diagnostic& d : o.diagnostics)
            lines.indented("field " + std::to_string(d.field) + ", line " + std::to_string(d.line) + ": " +
                           outOfRangeWords(d));
    });
    lines.section(outcomes, "converted", converted,
                  [&](const SourceOutcome& o) { lines.line(reportable(o.source + " -> " + lines.below(o))); });
}

}  // namespace murik
