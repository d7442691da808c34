/*
 * Connects the C function table that a host calls to the virtual operations of a C++ plug-in
 * object. The constructor fills the table and stores the object's address in it; the entry
 * functions read that address back and forward the call. Requests pass through dispatcher, which
 * checks text pointers and the program number before calling an operation and leaves editor
 * requests to dispatchEditor. effClose ends the object's life, at once or, while a CloseDeferral
 * is held, when the last hold ends.
 */
#include "vst/audio_effect.h"

namespace {

// The cast reverses the constructor's store of this as an AudioEffect pointer, so the object field
// must never hold a pointer of another type.
AudioEffect& owner(AEffect* effect) { return *static_cast<AudioEffect*>(effect->object); }

// No exception may cross into the host, which is not C++ at all: a request that cannot be
// answered (out of memory opening the editor, say) answers 0.
VstIntPtr dispatchEntry(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    try {
        return owner(effect).dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        return 0;
    }
}

void processEntry(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames) {
    owner(effect).process(inputs, outputs, sampleFrames);
}

void processReplacingEntry(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames) {
    owner(effect).processReplacing(inputs, outputs, sampleFrames);
}

void processDoubleReplacingEntry(AEffect* effect, double** inputs, double** outputs, VstInt32 sampleFrames) {
    owner(effect).processDoubleReplacing(inputs, outputs, sampleFrames);
}

void setParameterEntry(AEffect* effect, VstInt32 index, float value) { owner(effect).setParameter(index, value); }

float getParameterEntry(AEffect* effect, VstInt32 index) { return owner(effect).getParameter(index); }

}  // namespace

AudioEffect::CloseDeferral::~CloseDeferral() {
    // Two nested holds count 2, 1, 0, so only the last one to end can delete the effect.
    if (--effect_.deferrals_ == 0 && effect_.closeDeferred_) delete &effect_;
}

VstIntPtr queryHostVersion(audioMasterCallback host) {
    return host != nullptr ? host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) : 0;
}

AudioEffect::AudioEffect(audioMasterCallback host, VstInt32 programCount, VstInt32 parameterCount)
    : host_(host) {
    // effect_ starts zeroed by its member initializer, so the flags, channel counts and unique ID
    // stay 0 until their setters run.
    effect_.magic = kEffectMagic;
    effect_.dispatcher = dispatchEntry;
    effect_.process = processEntry;
    effect_.setParameter = setParameterEntry;
    effect_.getParameter = getParameterEntry;
    effect_.numPrograms = programCount;
    effect_.numParams = parameterCount;
    effect_.ioRatio = 1.0f;
    effect_.object = this;
    effect_.version = 1;
    effect_.processReplacing = processReplacingEntry;
    effect_.processDoubleReplacing = processDoubleReplacingEntry;
}

AudioEffect::~AudioEffect() = default;

void AudioEffect::setEditor(AEffEditor* editor) {
    // Resetting a unique_ptr to the pointer it already holds would delete the editor and keep a
    // dangling pointer.
    if (editor != editor_.get()) editor_.reset(editor);
    setFlag(effFlagsHasEditor, editor != nullptr);
}

void AudioEffect::setFlag(VstInt32 flag, bool state) {
    effect_.flags = state ? (effect_.flags | flag) : (effect_.flags & ~flag);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    char* const text = static_cast<char*>(ptr);
    switch (opcode) {
    case effOpen:
        open();
        return 0;
    case effClose:
        // A repeated effClose during a hold is acknowledged without running close() twice.
        if (closeDeferred_) return 1;
        close();
        // Only the deletion waits, since close() has already run. After delete this no member may
        // be read, so the answer is a constant.
        if (deferrals_ > 0) closeDeferred_ = true;
        else delete this;
        return 1;
    case effSetProgram:
        // The test uses the full-width value before narrowing, so a large number cannot wrap into
        // range. With 8 programs, 0 to 7 pass while -1 and 8 are ignored.
        if (value >= 0 && value < effect_.numPrograms) setProgram(static_cast<VstInt32>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (text != nullptr) setProgramName(text);
        return 0;
    case effGetProgramName:
        if (text != nullptr) getProgramName(text);
        return 0;
    case effGetParamLabel:
        if (text != nullptr) getParameterLabel(index, text);
        return 0;
    case effGetParamDisplay:
        if (text != nullptr) getParameterDisplay(index, text);
        return 0;
    case effGetParamName:
        if (text != nullptr) getParameterName(index, text);
        return 0;
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        if (value != 0)
            resume();
        else
            suspend();
        return 0;
    case effEditGetRect:
    case effEditOpen:
    case effEditClose:
    case effEditIdle:
        return dispatchEditor(opcode, ptr);
    case effIdentify:
        return kVstIdentify;
    default:
        return 0;
    }
}

VstIntPtr AudioEffect::dispatchEditor(VstInt32 opcode, void* ptr) {
    if (editor_ == nullptr) return 0;
    switch (opcode) {
    case effEditGetRect:
        return ptr != nullptr && editor_->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        return editor_->open(ptr) ? 1 : 0;
    case effEditClose:
        editor_->close();
        return 1;
    case effEditIdle:
        editor_->idle();
        return 1;
    default:
        return 0;
    }
}
