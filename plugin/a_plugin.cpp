/*
 * Sets the plug-in up for its host and answers the host's questions about names, pins and
 * capabilities. The constructor declares two inputs and two outputs, creates the editor, and then
 * fills the start folder and the default image. A wheel request from the host goes on to the
 * editor when there is one.
 */
#include "plugin/a_plugin.h"

#include <cstdio>
#include <cstring>

#include "convert/default_image.h"
#include "plugin/editor_factory.h"

namespace murik {
namespace {

constexpr char kEffectName[] = "Murik_RE_VST_Converter";
constexpr char kVendor[] = "Tolvane";
constexpr VstInt32 kOutputPins = 2;

// The mouse-wheel request some hosts send through effVendorSpecific.
constexpr VstInt32 kWheelIndex = vstFourCharacters('s', 't', 'C', 'A');
constexpr VstIntPtr kWheelValue = vstFourCharacters('W', 'h', 'e', 'e');

}  // namespace

APlugin::APlugin(audioMasterCallback host) : AudioEffectX(host, 1, kParameterCount) {
    isSynth();
    // Runs before the bank directory and the default image are filled in below, so creating the
    // editor must not rely on their contents.
    createEditor(*this);
    setNumInputs(2);
    setNumOutputs(2);
    canProcessReplacing();
    program_.name[0] = '\0';
    batch_.bankDirectory = readBankDirectory();
    setUniqueID(vstFourCharacters('M', 'u', 'R', 'V'));
    defaultImage_ = makeDefaultImage();
    // Copies the program's initial values into parameters_. Called from a constructor, it runs
    // this class's version, whatever might derive from it.
    setProgram(0);
}

bool APlugin::getOutputProperties(VstInt32 index, VstPinProperties* properties) {
    if (index < 0 || index >= kOutputPins) return false;
    // Pins count from 0 but labels from 1: index 0 reads "Murik_RE_VST_Converter 1".
    std::snprintf(properties->label, sizeof properties->label, "%s %d", kEffectName, static_cast<int>(index) + 1);
    properties->flags = kVstPinIsActive | kVstPinIsStereo;
    return true;
}

bool APlugin::getEffectName(char* name) {
    std::strcpy(name, kEffectName);
    return true;
}

bool APlugin::getVendorString(char* text) {
    std::strcpy(text, kVendor);
    return true;
}

bool APlugin::getProductString(char* text) {
    std::strcpy(text, kEffectName);
    return true;
}

VstInt32 APlugin::getVendorVersion() { return MURIK_VENDOR_VERSION; }

VstIntPtr APlugin::vendorSpecific(VstInt32 index, VstIntPtr value, void* /*ptr*/, float opt) {
    AEffEditor* const editor = getEditor();
    // Both codes must match; 0 tells the host that nothing was done with the request.
    if (editor == nullptr || index != kWheelIndex || value != kWheelValue) return 0;
    return editor->onWheel(opt) ? 1 : 0;
}

VstInt32 APlugin::canDo(const char* text) {
    for (const char* capability : {"receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo"})
        if (std::strcmp(text, capability) == 0) return 1;
    return 0;
}

}  // namespace murik
