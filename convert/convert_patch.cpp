#include <string>
#include <utility>

#include "convert/conversion.h"
#include "convert/field_walk.h"
#include "convert/patch_reader.h"
#include "convert/preset_file.h"
#include "convert/preset_path.h"
#include "convert/preset_writer.h"
#include "convert/text_encoding.h"
#include "platform/ansi_text.h"
#include "platform/files.h"

namespace murik {
namespace {

ConversionResult failed(std::string text, int field = 0, int line = 0) {
    ConversionResult result;
    result.failure = ConversionFailure{std::move(text), field, line};
    return result;
}

}  // namespace

ConversionResult convertPatch(ParameterImage& working, const ParameterImage& defaults, std::istream& patch,
                              const ConversionJob& job, DiagnosticSink& diagnostics) {
    working = defaults;
    try {
        PatchReader reader(patch, working, diagnostics);
        reader.skipHeader();
        readFields(reader, working);
    } catch (const PatchFailure& failure) {
        return failed(failure.what(), failure.field(), failure.line());
    }

    const PresetPath preset = presetPath(job.exportFolder, job.presetName);
    if (!preset.problem.empty()) return failed(preset.problem);
    // inside the preset the texts are single bytes of the ANSI code page, whatever the name holds
    const std::string folderText = platform::ansiCodePageOf(job.exportFolder);
    const std::string nameText = platform::ansiCodePageOf(job.presetName);
    encodeText(working, kFolderText, folderText);
    encodeText(working, kNameText, nameText);

    ConversionResult result;
    result.presetPath = preset.path;
    if (!job.writePreset) return result;
    if (const auto reason = writeFileReplacing(preset.path, encodePreset(working, nameText)))
        result.failure = ConversionFailure{"could not write " + preset.fileName + ": " + *reason, 0, 0};
    return result;
}

ConversionResult convertPatch(ParameterImage& working, const ParameterImage& defaults, const ConversionJob& job,
                              DiagnosticSink& diagnostics) {
    // Read as bytes, so that our own reader sees every CR and a 0x1A byte does not end the file.
    // A file that does not open (a folder among them) reads as empty lines.
    platform::ReadFile patch(job.sourcePath);
    return convertPatch(working, defaults, patch.stream(), job, diagnostics);
}

}  // namespace murik
