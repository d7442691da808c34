#pragma once
// A host as strict plug-in validators are: it makes the plug-in through VSTPluginMain, talks to
// it only through the AEffect, answers the time request with a structure of its own, and counts
// what the plug-in asks without allocating or locking, so any thread may call it, also inside
// blocks whose heap use is counted.

#include <array>
#include <atomic>
#include <ostream>

#include "platform/scripted/scripted_platform.h"
#include "vst/aeffect.h"

namespace murik::robustness {

class StrictHost {
public:
    static StrictHost& instance();
    static audioMasterCallback callback();

    // Calls of one opcode since the last forget().
    int calls(VstInt32 opcode) const;
    int allCalls() const;
    // Calls whose arguments are not the ones the plug-in documents (the time filter 0x600, MIDI
    // asked for with 1, a null effect anywhere but the version query).
    int oddCalls() const { return odd_.load(); }
    void forget();

    // Run inside audioMasterIdle, where a host does its own idle work, such as closing an
    // instance; null for none.
    void (*duringIdle)(AEffect* effect) = nullptr;

private:
    StrictHost() = default;
    VstIntPtr answer(AEffect* effect, VstInt32 opcode, VstIntPtr value);
    static VstIntPtr entry(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    static constexpr int kOpcodes = 64;  // every host opcode the plug-in may use lies below
    std::array<std::atomic<int>, kOpcodes + 1> counts_{};  // the last counts all others
    std::atomic<int> odd_{0};
    VstTimeInfo time_{};
};

// Where the plug-in lacks an editor of its own (no window backend), one is attached as on
// Windows, on a headless screen; "as created" leaves the plug-in as the entry made it.
enum class EditorChoice { asCreated, attached };

inline void PrintTo(EditorChoice choice, std::ostream* out) {
    *out << (choice == EditorChoice::asCreated ? "as created" : "editor attached");
}

// One instance as a host holds it, made on a scripted platform so that no real setting is read
// (only for the construction, so that instances may go in any order); closed through effClose
// at the end unless the test closed it.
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
};

}  // namespace murik::robustness
