/*
 * Settles one source after its encoding: a failed encoding is never placed, a failed placing
 * becomes the outcome's failure, and the path and placement are filled in only when both succeed.
 */
#include "batch/run_conversion.h"

#include <utility>

namespace murik {

SourceOutcome placeInRun(PresetFolders& folders, const ConversionJob& job, const EncodedPreset& encoded,
                         const std::string& digest, std::vector<Diagnostic> diagnostics) {
    SourceOutcome outcome{job.sourcePath, std::nullopt, encoded.failure, std::move(diagnostics)};
    if (!outcome.failure) {
        Placed placed = folders.place(job.exportFolder, job.presetName, job.sourcePath, encoded.bytes, digest);
        outcome.failure = std::move(placed.failure);
        if (!outcome.failure) {
            outcome.preset = std::move(placed.path);
            outcome.placement = std::move(placed.placement);
        }
    }
    // Asked after both steps, so either failure reports the earlier preset.
    if (outcome.failure) outcome.keptPreset = folders.earlierPreset(job.exportFolder, job.sourcePath);
    return outcome;
}

}  // namespace murik
