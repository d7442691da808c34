#pragma once
// The VST 2.x extensions of the plug-in base: events, pins, identity strings, capabilities,
// editor keys and the host requests a plug-in makes.

#include "vst/audio_effect.h"

class AudioEffectX : public AudioEffect {
public:
    using AudioEffect::AudioEffect;

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    // A synth asks the host for MIDI on every resume.
    void resume() override;

    // Buffers and structures come non-null from the dispatcher.
    virtual VstInt32 processEvents(VstEvents* /*events*/) { return 0; }
    virtual bool canParameterBeAutomated(VstInt32 /*index*/) { return true; }
    virtual bool getProgramNameIndexed(VstInt32 /*category*/, VstInt32 /*index*/, char* /*text*/) { return false; }
    virtual bool getOutputProperties(VstInt32 /*index*/, VstPinProperties* /*properties*/) { return false; }
    // kPlugCategSynth when effFlagsIsSynth is set, otherwise kPlugCategUnknown.
    virtual VstPlugCategory getPlugCategory();
    virtual bool getEffectName(char* /*name*/) { return false; }
    virtual bool getVendorString(char* /*text*/) { return false; }
    virtual bool getProductString(char* /*text*/) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstIntPtr vendorSpecific(VstInt32 /*index*/, VstIntPtr /*value*/, void* /*ptr*/, float /*opt*/) {
        return 0;
    }
    // 1 for a capability the plug-in has, -1 for one it refuses, 0 when it does not know.
    virtual VstInt32 canDo(const char* /*text*/) { return 0; }
    virtual VstInt32 getGetTailSize() { return 0; }
    virtual VstInt32 getVstVersion() { return kVstVersion; }
    // -1: the plug-in has no MIDI programs.
    virtual VstInt32 getCurrentMidiProgram(VstInt32 /*channel*/) { return -1; }

    // Host requests; each answers false (or null) when there is no host callback.
    virtual bool beginEdit(VstInt32 index);
    virtual bool endEdit(VstInt32 index);
    virtual bool updateDisplay();
    bool wantEvents(VstInt32 filter = 1);
    // filter: the VstTimeInfoFlags the caller needs; the host's structure, or null.
    VstTimeInfo* getTimeInfo(VstInt32 filter) {
        return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
    }
    // Lets the host run its idle work while the plug-in holds the user-interface thread.
    bool masterIdle();

protected:
    void isSynth(bool state = true) { setFlag(effFlagsIsSynth, state); }

private:
    VstIntPtr dispatchEditorKey(VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt);
};
