#pragma once
// The core of a VST 2.4 plug-in: owns the AEffect a host sees, routes its entry points to
// virtual operations and answers the core dispatcher requests.

#include <memory>

#include "vst/aeff_editor.h"
#include "vst/aeffect.h"

// The host's answer to audioMasterVersion asked with a null effect; 0 without a callback.
VstIntPtr queryHostVersion(audioMasterCallback host);

class AudioEffect {
public:
    AudioEffect(audioMasterCallback host, VstInt32 programCount, VstInt32 parameterCount);
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &effect_; }
    AEffEditor* getEditor() const { return editor_.get(); }
    // Takes ownership; the editor lives until this effect is destroyed or replaced. Raises or
    // clears effFlagsHasEditor to match.
    void setEditor(AEffEditor* editor);

    // Keeps this effect alive while a user operation runs nested message loops (a modal dialog or
    // message box), inside which a host may send effClose. Such a close is answered at once and
    // carried out when the last hold ends; nothing may touch the effect after that.
    class CloseDeferral {
    public:
        explicit CloseDeferral(AudioEffect& effect) : effect_(effect) { ++effect_.deferrals_; }
        ~CloseDeferral();
        CloseDeferral(const CloseDeferral&) = delete;
        CloseDeferral& operator=(const CloseDeferral&) = delete;

    private:
        AudioEffect& effect_;
    };

    // True once the host has sent effClose and the close waits for the holds to end: a user
    // operation then ends as soon as it can.
    bool isClosing() const { return closeDeferred_; }

    float getSampleRate() const { return sampleRate_; }
    VstInt32 getBlockSize() const { return blockSize_; }

    // A host request; booleans answer 1 or 0, unknown requests 0. effClose deletes this object.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float sampleRate) { sampleRate_ = sampleRate; }
    virtual void setBlockSize(VstInt32 blockSize) { blockSize_ = blockSize; }

    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) = 0;
    // The deprecated entry adds to the outputs; a plug-in with nothing to add leaves them.
    virtual void process(float** /*inputs*/, float** /*outputs*/, VstInt32 /*sampleFrames*/) {}
    virtual void processDoubleReplacing(double** /*inputs*/, double** /*outputs*/, VstInt32 /*sampleFrames*/) {}

    virtual void setParameter(VstInt32 /*index*/, float /*value*/) {}
    virtual float getParameter(VstInt32 /*index*/) { return 0.0f; }

    virtual VstInt32 getProgram() { return currentProgram_; }
    virtual void setProgram(VstInt32 program) { currentProgram_ = program; }
    // Text operations get a non-null buffer from the dispatcher.
    virtual void setProgramName(const char* /*name*/) {}
    virtual void getProgramName(char* name) { *name = '\0'; }
    virtual void getParameterLabel(VstInt32 /*index*/, char* label) { *label = '\0'; }
    virtual void getParameterDisplay(VstInt32 /*index*/, char* text) { *text = '\0'; }
    virtual void getParameterName(VstInt32 /*index*/, char* text) { *text = '\0'; }

protected:
    void setUniqueID(VstInt32 id) { effect_.uniqueID = id; }
    void setNumInputs(VstInt32 inputs) { effect_.numInputs = inputs; }
    void setNumOutputs(VstInt32 outputs) { effect_.numOutputs = outputs; }
    void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
    void setFlag(VstInt32 flag, bool state);
    bool hasFlag(VstInt32 flag) const { return (effect_.flags & flag) != 0; }

    // The host's answer, or 0 when there is no host callback.
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        return host_ != nullptr ? host_(&effect_, opcode, index, value, ptr, opt) : 0;
    }

private:
    VstIntPtr dispatchEditor(VstInt32 opcode, void* ptr);

    AEffect effect_{};
    audioMasterCallback host_;
    std::unique_ptr<AEffEditor> editor_;
    float sampleRate_ = 44100.0f;
    VstInt32 blockSize_ = 1024;
    VstInt32 currentProgram_ = 0;
    int deferrals_ = 0;
    bool closeDeferred_ = false;
};
