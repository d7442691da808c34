#pragma once
// A converted source's outcome as a run gives it when it named the preset otherwise, for the
// tests of what tells outcomes (lines, report, box, JSON).

#include <string>

#include "batch/run_conversion.h"
#include "convert/source_paths.h"

namespace murik::test {

inline SourceOutcome renamedOutcome(const std::string& source, const std::string& preset, NameChange change,
                                    const std::string& wanted, bool replacesOwn = false) {
    SourceOutcome outcome{source, preset, std::nullopt, {}};
    outcome.placement = PresetPlacement{fileNameOf(preset), change, wanted, replacesOwn};
    return outcome;
}

// A converted source's outcome under its own name.
inline SourceOutcome convertedOutcome(const std::string& source, const std::string& preset, bool replacesOwn = false) {
    SourceOutcome outcome{source, preset, std::nullopt, {}};
    outcome.placement = PresetPlacement{fileNameOf(preset), NameChange::none, "", replacesOwn};
    return outcome;
}

}  // namespace murik::test
