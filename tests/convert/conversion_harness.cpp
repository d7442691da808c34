/*
 * Runs patch text through convertPatch from a string stream with a recording sink, and hands back
 * image, result and diagnostics as one value; convertFields first builds its text with makePatch.
 */
#include "conversion_harness.h"

#include <sstream>

#include "recording_sink.h"
#include "tests/support/patch_builder.h"

namespace murik::test {

ParameterImage sentinelDefaults() {
    ParameterImage defaults;
    defaults.fill(kDefaultValue);
    return defaults;
}

Converted convertText(const std::string& patch) {
    std::istringstream input(patch);
    ConversionJob job;
    job.exportFolder = "out";
    job.presetName = "Patch";
    job.writePreset = false;
    RecordingSink sink;
    Converted converted;
    converted.result = convertPatch(converted.image, sentinelDefaults(), input, job, sink);
    // The sink ends with this function, so its list is copied out.
    converted.diagnostics = sink.seen;
    return converted;
}

Converted convertFields(const std::map<int, std::string>& values) { return convertText(makePatch(values)); }

}  // namespace murik::test
