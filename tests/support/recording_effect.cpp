/*
 * Logs edit notifications and host calls in the order they arrive, acting as both the plug-in and
 * its host. The overrides log first and then pass the edit on to the base class, whose answer they
 * return.
 */
#include "recording_effect.h"

#include <algorithm>

#include "kit/aeffguieditor.h"

namespace murik::kit::testing {

RecordingEffect::RecordingEffect() : AudioEffectX(&RecordingEffect::host, 1, 1) {}

bool RecordingEffect::beginEdit(VstInt32 index) {
    edits.push_back("begin " + std::to_string(index));
    return AudioEffectX::beginEdit(index);
}

bool RecordingEffect::endEdit(VstInt32 index) {
    edits.push_back("end " + std::to_string(index));
    return AudioEffectX::endEdit(index);
}

int RecordingEffect::hostCallsOf(VstInt32 opcode) const {
    return static_cast<int>(std::count_if(hostCalls.begin(), hostCalls.end(),
                                          [opcode](const HostCall& call) { return call.opcode == opcode; }));
}

VstIntPtr RecordingEffect::host(AEffect* effect, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    // Without an effect there is no object to record into, so such a call is only answered.
    if (effect == nullptr) return 2400;
    auto& self = static_cast<RecordingEffect&>(*static_cast<AudioEffect*>(effect->object));
    const auto* editor = dynamic_cast<const AEffGUIEditor*>(self.getEditor());
    // Logged before the test's hook runs, so the hook already sees this idle call in hostCalls. A
    // missing editor, or one of another type, counts as not idle.
    self.hostCalls.push_back({opcode, editor != nullptr && editor->isInIdle()});
    if (opcode == audioMasterIdle && self.duringHostIdle) self.duringHostIdle();
    return 1;
}

}  // namespace murik::kit::testing
