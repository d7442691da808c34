#pragma once
// Converting one .repatch source into one .fxp preset: the entry point shared by the plug-in,
// the command line and the tests.

#include <istream>
#include <optional>
#include <string>

#include "convert/parameter_image.h"
#include "convert/preset_writer.h"
#include "platform/problem.h"

namespace murik {

// An out-of-range step that does not stop the conversion. The plug-in shows only the code.
struct Diagnostic {
    int code = 0;       // 1: clamped step outside its range; 2: stepped value outside its range
    int field = 0;      // 1 to 493
    int line = 0;       // line of the value in the source, counted from 1
    std::string value;  // the value line as it stood
    int number = 0;     // the whole number read from it
    int top = 0;        // its range is 0 to top: the steps (code 1), the last step (code 2)
};

// Receives each diagnostic as it happens, before the conversion goes on.
class DiagnosticSink {
public:
    virtual ~DiagnosticSink() = default;
    virtual void diagnostic(const Diagnostic& diagnostic) = 0;
};

// Why a file produced no preset.
struct ConversionFailure {
    std::string text;  // "invalid stoi argument", "could not write NAME.fxp: REASON", ...
    int field = 0;     // the failing field, or 0 when no field is to blame (the preset write)
    int line = 0;      // the failing value's line, or 0
    std::string reason{};  // why, in plain words, for the person who reads it: "the patch is empty", ...
};

struct ConversionJob {
    std::string sourcePath;    // the .repatch file to read
    std::string exportFolder;  // the preset is written into it, and carries it in the code page of presets
    std::string presetName;    // the source's base name, not cut
    bool writePreset = true;   // false: read and check everything, write nothing
};

struct ConversionResult {
    std::optional<ConversionFailure> failure;  // empty when the file converted
    std::string presetPath;                    // the path written, or that would be written
    std::string renamedFrom;                   // the path its name would give, were that not a device of Windows
    bool converted() const { return !failure.has_value(); }
};

// The preset's bytes, before they go anywhere: a run of many names and places them itself.
struct EncodedPreset {
    std::optional<ConversionFailure> failure;  // empty when the file converted
    PresetBytes bytes{};
};

// Converts job.sourcePath (or the patch open as a stream) into the working image and the bytes
// of its preset, which carries job.exportFolder and job.presetName; nothing is written.
EncodedPreset encodePatch(ParameterImage& working, const ParameterImage& defaults, const ConversionJob& job,
                          DiagnosticSink& diagnostics);
EncodedPreset encodePatch(ParameterImage& working, const ParameterImage& defaults, std::istream& patch,
                          const ConversionJob& job, DiagnosticSink& diagnostics);

// Why a preset could not be written to a file of `fileName`: "could not write NAME.fxp: PROBLEM".
ConversionFailure writeFailure(const std::string& fileName, const Problem& problem);

// Converts job.sourcePath into the working image and, unless told not to, writes the preset.
// A source that cannot be opened reads as empty lines and so fails at its first integer.
ConversionResult convertPatch(ParameterImage& working, const ParameterImage& defaults,
                              const ConversionJob& job, DiagnosticSink& diagnostics);

// The same over a patch already open as a stream (tests, fuzzing, benchmarks).
ConversionResult convertPatch(ParameterImage& working, const ParameterImage& defaults, std::istream& patch,
                              const ConversionJob& job, DiagnosticSink& diagnostics);

}  // namespace murik
