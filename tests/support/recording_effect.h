#pragma once
// A plug-in for kit and editor tests that records the edit notifications it gets and the host
// calls it makes, and lets a test act inside the host's idle.

#include <functional>
#include <string>
#include <vector>

#include "vst/audio_effect_x.h"

namespace murik::kit::testing {

class RecordingEffect final : public AudioEffectX {
public:
    struct HostCall {
        VstInt32 opcode;
        bool editorInIdle;  // the kit's in-idle flag when the host was called
    };

    RecordingEffect();

    std::vector<std::string> edits;  // "begin 9999", "end 9999" in order
    std::vector<HostCall> hostCalls;
    std::function<void()> duringHostIdle;  // run inside audioMasterIdle

    bool beginEdit(VstInt32 index) override;
    bool endEdit(VstInt32 index) override;
    void processReplacing(float**, float**, VstInt32) override {}

    int hostCallsOf(VstInt32 opcode) const;

private:
    static VstIntPtr host(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
};

}  // namespace murik::kit::testing
