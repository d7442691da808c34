#pragma once
// One source of a run of many (the plug-in's batch, murik-convert): converted, then named and
// put in its folder by the run's PresetFolders, so that no preset of the run overwrites another
// and no preset of another patch is destroyed.

#include <optional>
#include <string>
#include <vector>

#include "batch/heap_optional.h"
#include "batch/preset_folders.h"
#include "batch/preset_placement.h"
#include "convert/conversion.h"

namespace murik {

// What happened to one source, as the summary, the report and the command line tell it. A run
// keeps one for every source, so what most sources lack is held apart (heap_optional.h).
struct SourceOutcome {
    std::string source;
    std::optional<std::string> preset;  // the preset written (or checked); none when it failed
    HeapOptional<ConversionFailure> failure;
    std::vector<Diagnostic> diagnostics;
    // How its preset was named, when it converted.
    std::optional<PresetPlacement> placement = std::nullopt;
    // Why it was not converted though nothing failed ("given before as EARLIER"); none otherwise.
    HeapOptional<std::string> skipped = std::nullopt;
    // The file name of its earlier preset, when it failed and that preset is kept as it was.
    HeapOptional<std::string> keptPreset = std::nullopt;
    bool converted() const { return !failure.has_value() && !skipped.has_value(); }
    bool renamed() const { return converted() && placement && placement->renamed(); }
};

// The preset `encoded` of job.sourcePath (its bytes' presetDigest `digest`), whose diagnostics
// were told as it was converted, put into job.exportFolder under the name `folders` gives it
// there (which it then takes for the rest of the run), unless checking written there.
SourceOutcome placeInRun(PresetFolders& folders, const ConversionJob& job, const EncodedPreset& encoded,
                         const std::string& digest, std::vector<Diagnostic> diagnostics);

}  // namespace murik
