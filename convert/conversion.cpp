#include <string>
#include <utility>

#include "convert/conversion.h"
#include "convert/failure_reasons.h"
#include "convert/field_walk.h"
#include "convert/patch_reader.h"
#include "convert/preset_path.h"
#include "convert/preset_writer.h"
#include "convert/text_encoding.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/replacing_write.h"

namespace murik {
namespace {

ConversionResult failed(std::string text, int field = 0, int line = 0, std::string reason = {}) {
    ConversionResult result;
    result.failure = ConversionFailure{std::move(text), field, line, std::move(reason)};
    return result;
}

// Why a source reads as empty lines although it is no empty patch.
std::string unopenedReason(const std::string& path, const Problem& problem) {
    if (platform::isFolder(path)) return folderReason();
    if (problem.words == platform::kNotAFile) return notAFileReason();
    return couldNotOpenReason(problem.words);
}

// The preset of `encoded` put at NAME.fxp in the export folder; a check meets what the write
// would meet there where it can be seen without writing.
ConversionResult writtenPreset(const EncodedPreset& encoded, const ConversionJob& job) {
    ConversionResult result;
    result.failure = encoded.failure;
    if (result.failure) return result;
    const PresetPath preset = presetPath(job.exportFolder, job.presetName);
    if (preset.problem) return failed(preset.problem->words, 0, 0, presetPathReason());
    result.presetPath = preset.path;
    result.renamedFrom = preset.renamedFrom;
    const std::optional<Problem> problem = job.writePreset
                                                   ? platform::writeFileReplacing(preset.path, encoded.bytes, "preset")
                                                   : platform::replacingObstacle(preset.path, "preset");
    if (problem) result.failure = writeFailure(preset.fileName, *problem);
    return result;
}

}  // namespace

ConversionFailure writeFailure(const std::string& fileName, const Problem& problem) {
    return {"could not write " + fileName + ": " + problem.words, 0, 0, presetWriteReason(problem.words)};
}

EncodedPreset encodePatch(ParameterImage& working, const ParameterImage& defaults, std::istream& patch,
                          const ConversionJob& job, DiagnosticSink& diagnostics) {
    working = defaults;
    EncodedPreset encoded;
    try {
        PatchReader reader(patch, working, diagnostics);
        reader.skipHeader();
        readFields(reader, working);
    } catch (const PatchFailure& failure) {
        encoded.failure = ConversionFailure{failure.what(), failure.field(), failure.line(), failure.reason()};
        return encoded;
    }
    // The synthesizer reads these texts in the ANSI code page of Windows, whoever made the preset.
    const std::string presetName = platform::presetTextOf(job.presetName);
    encodeText(working, kFolderText, platform::presetTextOf(job.exportFolder));
    encodeText(working, kNameText, presetName);
    encoded.bytes = encodePreset(working, presetName);
    return encoded;
}

EncodedPreset encodePatch(ParameterImage& working, const ParameterImage& defaults, const ConversionJob& job,
                          DiagnosticSink& diagnostics) {
    // Read as bytes, so that our own reader sees every CR and a 0x1A byte does not end the file.
    // A file that does not open (a folder among them) reads as empty lines.
    platform::ReadFile patch(job.sourcePath);
    EncodedPreset encoded = encodePatch(working, defaults, patch.stream(), job, diagnostics);
    // what never opened has no field or line to blame
    if (!patch.isOpen() && encoded.failure)
        encoded.failure = ConversionFailure{encoded.failure->text, 0, 0, unopenedReason(job.sourcePath, *patch.problem())};
    return encoded;
}

ConversionResult convertPatch(ParameterImage& working, const ParameterImage& defaults, std::istream& patch,
                              const ConversionJob& job, DiagnosticSink& diagnostics) {
    return writtenPreset(encodePatch(working, defaults, patch, job, diagnostics), job);
}

ConversionResult convertPatch(ParameterImage& working, const ParameterImage& defaults, const ConversionJob& job,
                              DiagnosticSink& diagnostics) {
    return writtenPreset(encodePatch(working, defaults, job, diagnostics), job);
}

}  // namespace murik
