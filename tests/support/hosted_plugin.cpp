/*
 * Creates and closes plug-in instances for tests and keeps a process-wide list of the live ones,
 * against which the strict host checks its callers. The constructor raises a creation count, calls
 * the entry, then trades the count for the new AEffect; close() sends effClose and strikes the
 * AEffect off. List and count share one mutex, which has to be released before the plug-in is
 * called, because a callback into strictHost locks it again on the same thread.
 */
#include "hosted_plugin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "plugin/a_plugin.h"
#include "plugin/entry.h"

namespace murik::test {
namespace {

// The instances of live HostedPlugins, and how many are being created (their AEffect is not
// known until VSTPluginMain returns, though it may call its host before).
struct LiveInstances {
    std::mutex lock;
    std::vector<const AEffect*> effects;
    int creating = 0;
};

LiveInstances& live() {
    static LiveInstances instances;
    return instances;
}

bool isLive(const AEffect* effect) {
    LiveInstances& instances = live();
    const std::lock_guard hold(instances.lock);
    // While an instance is being created its address is not listed yet, so for that time any
    // non-null effect passes, on whatever thread.
    return instances.creating > 0 ||
           std::find(instances.effects.begin(), instances.effects.end(), effect) != instances.effects.end();
}

platform::ScriptedPlatform& withSettings(platform::ScriptedPlatform& scripted,
                                         const std::map<std::string, std::string>& settings) {
    // Runs inside the initialiser of override_, so the settings are filled in before the override
    // is built.
    scripted.settings = settings;
    return scripted;
}

}  // namespace

VstIntPtr strictHost(AEffect* effect, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    // Answered before the check on effect, since a plug-in may ask for the version with a null
    // effect.
    if (opcode == audioMasterVersion) return kVstVersion;
    if (effect == nullptr || !isLive(effect)) {
        std::fprintf(stderr, "host callback %d from an unknown effect\n", static_cast<int>(opcode));
        std::abort();
    }
    return 0;
}

HostedPlugin::HostedPlugin(audioMasterCallback host, const std::map<std::string, std::string>& settings)
    : override_(withSettings(platform, settings)) {
    {
        const std::lock_guard hold(live().lock);
        ++live().creating;
    }
    effect = VSTPluginMain(host);
    const std::lock_guard hold(live().lock);
    // Counting down and listing share one hold, so another thread's callback finds no gap between
    // them.
    --live().creating;
    if (effect != nullptr) live().effects.push_back(effect);
}

HostedPlugin::~HostedPlugin() {
    if (effect != nullptr) close();
}

VstIntPtr HostedPlugin::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

VstIntPtr HostedPlugin::close() {
    // The effect stays listed until effClose returns, so callbacks made while closing still pass
    // strictHost.
    const VstIntPtr answer = dispatch(effClose);
    {
        LiveInstances& instances = live();
        const std::lock_guard hold(instances.lock);
        instances.effects.erase(std::remove(instances.effects.begin(), instances.effects.end(), effect),
                                instances.effects.end());
    }
    // Null stops the destructor from closing twice; dispatch() and plugin() need a non-null
    // effect.
    effect = nullptr;
    return answer;
}

APlugin& HostedPlugin::plugin() const {
    return *static_cast<APlugin*>(static_cast<AudioEffect*>(effect->object));
}

}  // namespace murik::test
