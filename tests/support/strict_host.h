#pragma once
// A host as strict as plug-in validators: VST 2.4, answering the version, the time request (with
// a structure of its own) and nothing else, and counting what the plug-in asks, without
// allocating or locking, so any thread may call it, also inside blocks whose heap use is counted.
// A call it does not expect is counted as odd: each test asks that there were none.

#include <array>
#include <atomic>

#include "vst/aeffect.h"

namespace murik::test {

class StrictHost {
public:
    static StrictHost& instance();
    static audioMasterCallback callback();

    // The instances whose calls it takes: every one between created and closed, and any effect
    // while one is being created (its AEffect is not known until VSTPluginMain returns).
    void creating();
    void created(const AEffect* effect);  // null when none was made
    void closed(const AEffect* effect);

    // Calls of one opcode since the last forget().
    int calls(VstInt32 opcode) const;
    int allCalls() const;
    // Calls whose arguments are not the ones the plug-in documents: a null effect anywhere but the
    // version query, which takes none; an effect of no live instance; the time asked with another
    // filter than 0x600; MIDI asked for with another value than 1.
    int oddCalls() const { return odd_.load(); }
    // The opcode of the first odd call since the last forget(), -1 for none.
    VstInt32 firstOddOpcode() const { return firstOdd_.load(); }
    void forget();

    // Run inside audioMasterIdle, where a host does its own idle work, such as closing an
    // instance; null for none.
    void (*duringIdle)(AEffect* effect) = nullptr;

private:
    StrictHost() = default;
    VstIntPtr answer(AEffect* effect, VstInt32 opcode, VstIntPtr value);
    bool odd(const AEffect* effect, VstInt32 opcode, VstIntPtr value) const;
    void hold(const AEffect* effect);
    bool isLive(const AEffect* effect) const;
    static VstIntPtr entry(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    static constexpr int kOpcodes = 64;  // every host opcode the plug-in may use lies below
    static constexpr int kMostInstances = 256;  // robustness holds 200 at once
    std::array<std::atomic<int>, kOpcodes + 1> counts_{};  // the last counts all others
    std::atomic<int> odd_{0};
    std::atomic<VstInt32> firstOdd_{-1};
    std::array<std::atomic<const AEffect*>, kMostInstances> live_{};
    std::atomic<int> slotsUsed_{0};  // no live instance lies beyond: the search stops there
    std::atomic<int> creating_{0};
    VstTimeInfo time_{};
};

}  // namespace murik::test
