#pragma once
// The counts of a run, in the one wording that the box, the report, murik-convert's totals
// line and its JSON keys all use, so that a number means the same wherever it appears.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "batch/run_conversion.h"
#include "batch/run_notes.h"

namespace murik {

struct RunCounts {
    std::size_t patches = 0;               // every source of the run
    std::size_t converted = 0;             // or, checking, that would convert
    std::size_t renamed = 0;               // of the converted
    std::size_t withValuesOutOfRange = 0;  // of the converted
    std::size_t failed = 0;
    std::size_t skipped = 0;                  // neither converted nor failed ("given before as ...")
    std::size_t orphans = 0;                  // presets the records list whose patch is gone, kept
    std::size_t otherPatchesPresetsKept = 0;  // files holding other patches' presets that a preset was renamed past
    std::size_t olderPresetsReplaced = 0;     // earlier presets of the same sources, replaced
    std::size_t temporariesRemoved = 0;       // left behind by programs that ended before their rename
};

RunCounts countsOf(const std::vector<SourceOutcome>& outcomes, const RunNotes& notes = {});

// "206 converted (3 renamed, 20 with values out of range), 7 failed", then ", 2 skipped",
// ", 4 presets whose patch is gone", "; 1 preset of another patch kept", "; 5 older presets of
// the same patches replaced" and "; 3 temporary files removed" when there are any. A check says
// "checked" and "would replace 5 older presets of the same patches".
std::string countsDetail(const RunCounts& counts, bool check = false);

// "213 patches: " and the detail, with a full stop.
std::string countsText(const RunCounts& counts, bool check = false);

// Grouped by commas in thousands: "1,834".
std::string groupedNumber(std::size_t number);

// "1 patch", "2 patches", "1,834 patches".
std::string counted(std::size_t number, std::string_view one, std::string_view many);

}  // namespace murik
