#pragma once
// One plug-in instance as the strict host holds it: made through VSTPluginMain and talked to only
// through the AEffect.

#include <ostream>

#include "platform/scripted/scripted_platform.h"
#include "vst/aeffect.h"

namespace murik::robustness {

// Where the plug-in lacks an editor of its own (no window backend), one is attached as on
// Windows, on a headless screen; "as created" leaves the plug-in as the entry made it.
enum class EditorChoice { asCreated, attached };

inline void PrintTo(EditorChoice choice, std::ostream* out) {
    *out << (choice == EditorChoice::asCreated ? "as created" : "editor attached");
}

// Made on a scripted platform so that no real setting is read (only for the construction, so
// that instances may go in any order); closed through effClose at the end unless the test closed
// it.
class Instance {
public:
    explicit Instance(EditorChoice editor = EditorChoice::attached);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) const;
    void setParameter(VstInt32 index, float value) const { effect->setParameter(effect, index, value); }
    float getParameter(VstInt32 index) const { return effect->getParameter(effect, index); }
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) const {
        effect->processReplacing(effect, inputs, outputs, frames);
    }
    VstIntPtr close();
    bool hasEditor() const { return (effect->flags & effFlagsHasEditor) != 0; }

    platform::ScriptedPlatform platform;  // what the construction read
    AEffect* effect = nullptr;

private:
    const AEffect* made_ = nullptr;  // live for the strict host until this goes
};

}  // namespace murik::robustness
