#pragma once
// One plug-in instance created through VSTPluginMain as a host creates it, with a scripted
// platform in place so that no real setting is read, closed through effClose at the end unless
// closed before.

#include <map>
#include <string>

#include "platform/scripted/scripted_platform.h"
#include "tests/support/strict_host.h"
#include "vst/aeffect.h"

namespace murik {
class APlugin;
}

namespace murik::test {

class HostedPlugin {
public:
    // Creates the instance with that host; settings are what the platform reads meanwhile. The
    // strict host takes its calls until it is closed.
    explicit HostedPlugin(audioMasterCallback host = StrictHost::callback(),
                          const std::map<std::string, std::string>& settings = {});
    ~HostedPlugin();
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);
    // Closes the instance now; answers what effClose answered.
    VstIntPtr close();

    // The plug-in object behind the AEffect, for what a host cannot see.
    APlugin& plugin() const;

    platform::ScriptedPlatform platform;
    AEffect* effect = nullptr;

private:
    platform::ScopedOverride override_;
};

}  // namespace murik::test
