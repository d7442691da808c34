// The whole conversion of arbitrary bytes as a check run: nothing is written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion_invariants.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace murik;
    const std::string patch(reinterpret_cast<const char*>(data), size);
    // With writePreset off, the export folder serves only to form the path checked below.
    const ConversionJob job{.sourcePath = "", .exportFolder = "out", .presetName = "Fuzz", .writePreset = false};
    const fuzz::Outcome outcome = fuzz::convertChecked(patch, job);
    // A check run must still report where the preset would go, folder and name joined with the
    // .fxp ending, while a failed conversion must leave the path empty.
    if (outcome.result.converted())
        fuzz::require(outcome.result.presetPath == "out/Fuzz.fxp", "preset path " + outcome.result.presetPath);
    else
        fuzz::require(outcome.result.presetPath.empty(), "a failed file names a preset");
    return 0;
}
