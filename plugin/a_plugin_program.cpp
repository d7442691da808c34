// The host's parameters and the single program.
#include <cstring>

#include "plugin/a_plugin.h"

namespace murik {
namespace {

// kParameterCount itself is already out of range.
bool validIndex(VstInt32 index) { return index >= 0 && index < kParameterCount; }

// NaN fails both comparisons and becomes 0.0.
float clampNormalised(float value) {
    if (value > 1.0f) return 1.0f;
    return value >= 0.0f ? value : 0.0f;
}

void writeBlank(char* text) {
    text[0] = ' ';
    text[1] = '\0';
}

}  // namespace

// Writes the value to both the live parameters and the program. Were the program left out, the
// next setProgram(0) would copy its older value back over the change. An index out of range is
// ignored.
void APlugin::setParameter(VstInt32 index, float value) {
    if (!validIndex(index)) return;
    const float clamped = clampNormalised(value);
    parameters_[static_cast<std::size_t>(index)] = clamped;
    program_.values[static_cast<std::size_t>(index)] = clamped;
}

float APlugin::getParameter(VstInt32 index) {
    return validIndex(index) ? parameters_[static_cast<std::size_t>(index)] : 0.0f;
}

void APlugin::setProgram(VstInt32 program) {
    // Any other number leaves the parameters as they are and causes no display update.
    if (program != 0) return;
    AudioEffectX::setProgram(program);
    parameters_ = program_.values;
    updateDisplay();
}

void APlugin::setProgramName(const char* name) {
    char cleaned[kProgramNameLength + 1];
    cleanProgramName(name, cleaned);
    // An empty name, or one that starts with an unprintable byte, leaves the old name in place.
    // The copy fits: at most 24 characters and the terminator go into 32 bytes.
    if (cleaned[0] != '\0') std::strcpy(program_.name, cleaned);
}

void APlugin::getProgramName(char* name) { std::strcpy(name, program_.name); }

bool APlugin::getProgramNameIndexed(VstInt32 /*category*/, VstInt32 index, char* text) {
    if (index != 0) return false;
    std::strcpy(text, program_.name);
    // Cleaning in place works because each byte is read before the same position is written.
    cleanProgramName(text, text);
    return true;
}

void APlugin::getParameterLabel(VstInt32 /*index*/, char* label) { writeBlank(label); }

void APlugin::getParameterDisplay(VstInt32 /*index*/, char* text) { writeBlank(text); }

void APlugin::getParameterName(VstInt32 /*index*/, char* text) { writeBlank(text); }

}  // namespace murik
