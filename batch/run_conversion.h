#pragma once
// One source of a run of many (the plug-in's batch, murik-convert): converted under the file
// name the run's PresetNames give it, so that no preset of the run overwrites another and no
// other patch's preset is destroyed.

#include <optional>
#include <string>
#include <vector>

#include "batch/preset_names.h"
#include "convert/conversion.h"

namespace murik {

// What happened to one source, as the summary, the report and the command line tell it.
struct SourceOutcome {
    std::string source;
    std::optional<std::string> preset;  // the preset written (or checked); none when it failed
    std::optional<ConversionFailure> failure;
    std::vector<Diagnostic> diagnostics;
    // The path its own name would have given, when it got another: that name is a device of
    // Windows (CON_.fxp for CON.fxp), or an earlier source of the run took it, or another
    // patch's preset (or another file) stands on it (PREFIX (k).fxp). For the last two it is
    // spelled as the file that holds the name.
    std::optional<std::string> renamedFrom = std::nullopt;
    bool nameWasTaken = false;  // renamed for the second reason
    bool nameHeldByOtherPatch = false;  // renamed as that file holds another patch's preset
    bool replaced = false;              // an older preset of the same patch was replaced
    // Why it was not converted though nothing failed ("given before as EARLIER"); none otherwise.
    std::optional<std::string> skipped = std::nullopt;
    bool converted() const { return !failure.has_value() && !skipped.has_value(); }
};

// Converts job.sourcePath into job.exportFolder under the name `names` gives it and, when it
// converted (or, checking, would have), takes that name for the rest of the run. Where that name
// is a link (to an older preset of the same patch), the source fails, naming the link. Diagnostics go
// to `diagnostics` as they happen and into the outcome.
SourceOutcome convertInRun(PresetNames& names, ParameterImage& working, const ParameterImage& defaults,
                           ConversionJob job, DiagnosticSink& diagnostics);

}  // namespace murik
