#pragma once
// One plug-in instance for a whole fuzzing run, created through the module's entry on a
// scripted platform and never closed: creating one per input would drown the calls under test.

#include "platform/scripted/scripted_platform.h"
#include "vst/aeffect.h"

namespace murik::fuzz {

class HostedPlugin {
public:
    static HostedPlugin& instance();

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }

    platform::ScriptedPlatform platform;
    AEffect* effect = nullptr;

private:
    HostedPlugin();
    platform::ScopedOverride override_;
};

}  // namespace murik::fuzz
