/*
 * Answers the later VST 2.x requests and sends the plug-in's own requests to the host. The
 * dispatcher here sees each opcode first and hands those it does not handle to
 * AudioEffect::dispatcher. Key and knob requests go to dispatchEditorKey, and outgoing requests go
 * through callHost.
 */
#include "vst/audio_effect_x.h"

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    char* const text = static_cast<char*>(ptr);
    switch (opcode) {
    case effProcessEvents:
        return ptr != nullptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    case effGetProgramNameIndexed:
        // The category travels in value and the program number in index: value 0 with index 5 asks
        // for program 5 of category 0.
        return text != nullptr && getProgramNameIndexed(static_cast<VstInt32>(value), index, text) ? 1 : 0;
    case effGetOutputProperties:
        return ptr != nullptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
        return getPlugCategory();
    case effGetEffectName:
        return text != nullptr && getEffectName(text) ? 1 : 0;
    case effGetVendorString:
        return text != nullptr && getVendorString(text) ? 1 : 0;
    case effGetProductString:
        return text != nullptr && getProductString(text) ? 1 : 0;
    case effGetVendorVersion:
        return getVendorVersion();
    case effVendorSpecific:
        return vendorSpecific(index, value, ptr, opt);
    case effCanDo:
        // The answer passes through unchanged because -1 and 0 mean different things.
        return text != nullptr ? canDo(text) : 0;
    case effGetTailSize:
        return getGetTailSize();
    case effGetVstVersion:
        return getVstVersion();
    case effGetCurrentMidiProgram:
        return getCurrentMidiProgram(index);
    case effEditKeyDown:
    case effEditKeyUp:
    case effSetEditKnobMode:
        return dispatchEditorKey(opcode, index, value, opt);
    default:
        // effClose takes this path and may delete the object, so nothing here may touch a member
        // after the call.
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

namespace {

// The modifier bits arrive as a float; anything outside a byte carries none.
unsigned char modifierBits(float opt) { return opt >= 0.0f && opt < 256.0f ? static_cast<unsigned char>(opt) : 0; }

}  // namespace

// The key arrives as index (character), value (virtual key) and opt (modifiers).
VstIntPtr AudioEffectX::dispatchEditorKey(VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt) {
    AEffEditor* const editor = getEditor();
    if (editor == nullptr) return 0;
    // Handled before the key is built, because value is a mode here and not a virtual key.
    if (opcode == effSetEditKnobMode) return editor->setKnobMode(static_cast<VstInt32>(value)) ? 1 : 0;
    // The virtual key keeps only the low byte of value. Modifiers of 6.0 give 6, while -1.0, 256.0
    // or NaN give 0, as converting an out-of-range float is undefined.
    VstKeyCode key{index, static_cast<unsigned char>(value), modifierBits(opt)};
    const bool used = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
    return used ? 1 : 0;
}

void AudioEffectX::resume() {
    // An override that does not call this version loses the MIDI request.
    if (hasFlag(effFlagsIsSynth)) wantEvents(1);
}

VstPlugCategory AudioEffectX::getPlugCategory() {
    return hasFlag(effFlagsIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
}

bool AudioEffectX::beginEdit(VstInt32 index) { return callHost(audioMasterBeginEdit, index) != 0; }

bool AudioEffectX::endEdit(VstInt32 index) { return callHost(audioMasterEndEdit, index) != 0; }

bool AudioEffectX::updateDisplay() { return callHost(audioMasterUpdateDisplay) != 0; }

bool AudioEffectX::wantEvents(VstInt32 filter) { return callHost(audioMasterWantMidi, 0, filter) != 0; }

bool AudioEffectX::masterIdle() { return callHost(audioMasterIdle) != 0; }
