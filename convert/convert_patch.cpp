#include <string>
#include <utility>

#include "convert/conversion.h"
#include "convert/failure_reasons.h"
#include "convert/field_walk.h"
#include "convert/patch_reader.h"
#include "convert/preset_file.h"
#include "convert/preset_path.h"
#include "convert/preset_writer.h"
#include "convert/text_encoding.h"
#include "platform/code_page.h"
#include "platform/files.h"

namespace murik {
namespace {

ConversionResult failed(std::string text, int field = 0, int line = 0, std::string reason = {}) {
    ConversionResult result;
    result.failure = ConversionFailure{std::move(text), field, line, std::move(reason)};
    return result;
}

// Why a source reads as empty lines although it is no empty patch.
std::string unopenedReason(const std::string& path, const std::string& systemReason) {
    if (platform::isFolder(path)) return folderReason();
    return couldNotOpenReason(systemReason);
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
        return failed(failure.what(), failure.field(), failure.line(), failure.reason());
    }

    const PresetPath preset = job.fileName.empty() ? presetPath(job.exportFolder, job.presetName)
                                                   : presetPathNamed(job.exportFolder, job.fileName);
    if (!preset.problem.empty()) return failed(preset.problem);
    // The synthesizer reads these texts in the ANSI code page of Windows, whoever made the preset.
    const std::string presetName = platform::presetTextOf(job.presetName);
    encodeText(working, kFolderText, platform::presetTextOf(job.exportFolder));
    encodeText(working, kNameText, presetName);

    ConversionResult result;
    result.presetPath = preset.path;
    result.renamedFrom = preset.renamedFrom;
    if (!job.writePreset) return result;
    if (const auto reason = writeFileReplacing(preset.path, encodePreset(working, presetName), "preset"))
        result.failure = ConversionFailure{"could not write " + preset.fileName + ": " + *reason, 0, 0};
    return result;
}

ConversionResult convertPatch(ParameterImage& working, const ParameterImage& defaults, const ConversionJob& job,
                              DiagnosticSink& diagnostics) {
    // Read as bytes, so that our own reader sees every CR and a 0x1A byte does not end the file.
    // A file that does not open (a folder among them) reads as empty lines.
    platform::ReadFile patch(job.sourcePath);
    ConversionResult result = convertPatch(working, defaults, patch.stream(), job, diagnostics);
    if (!patch.isOpen() && result.failure) result.failure->reason = unopenedReason(job.sourcePath, patch.failure());
    return result;
}

}  // namespace murik
