#pragma once
// One source of a run of many (the plug-in's batch, murik-convert): converted, then named and
// put in its folder by the run's PresetFolders, so that no preset of the run overwrites another
// and no preset of another patch is destroyed.

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "batch/preset_folders.h"
#include "batch/preset_placement.h"
#include "convert/conversion.h"

namespace murik {

// What happened to one source, as the summary, the report and the command line tell it.
struct SourceOutcome {
    std::string source;
    std::optional<std::string> preset;  // the preset written (or checked); none when it failed
    std::optional<ConversionFailure> failure;
    std::vector<Diagnostic> diagnostics;
    // How its preset was named, when it converted.
    std::optional<PresetPlacement> placement = std::nullopt;
    // Why it was not converted though nothing failed ("given before as EARLIER"); none otherwise.
    std::optional<std::string> skipped = std::nullopt;
    // The file name of its earlier preset, when it failed and that preset is kept as it was.
    std::optional<std::string> keptPreset = std::nullopt;
    bool converted() const { return !failure.has_value() && !skipped.has_value(); }
    bool renamed() const { return converted() && placement && placement->renamed(); }
};

// Converts job.sourcePath into job.exportFolder under the name `folders` gives it there (which
// it then takes for the rest of the run), unless checking writing the preset. Diagnostics go to
// `diagnostics` as they happen and into the outcome. The patch is read from `patch` where the
// run has it open already, else opened here.
SourceOutcome convertInRun(PresetFolders& folders, ParameterImage& working, const ParameterImage& defaults,
                           const ConversionJob& job, std::istream* patch, DiagnosticSink& diagnostics);

}  // namespace murik
