/*
 * Creates a plug-in through its entry point and drives it through the AEffect's dispatcher,
 * telling the strict host before creation, after it and after closing. Closing clears the effect
 * pointer, so the destructor closes only an instance still open; nothing may be dispatched after
 * that.
 */
#include "hosted_plugin.h"

#include "plugin/a_plugin.h"
#include "plugin/entry.h"

namespace murik::test {
namespace {

// Runs inside the initialiser of override_, so the settings are filled in before the override is
// made and the plug-in created.
platform::ScriptedPlatform& withSettings(platform::ScriptedPlatform& scripted,
                                         const std::map<std::string, std::string>& settings) {
    scripted.settings = settings;
    return scripted;
}

}  // namespace

HostedPlugin::HostedPlugin(audioMasterCallback host, const std::map<std::string, std::string>& settings)
    : override_(withSettings(platform, settings)) {
    StrictHost::instance().creating();
    effect = VSTPluginMain(host);
    StrictHost::instance().created(effect);
}

HostedPlugin::~HostedPlugin() {
    if (effect != nullptr) close();
}

VstIntPtr HostedPlugin::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

VstIntPtr HostedPlugin::close() {
    const VstIntPtr answer = dispatch(effClose);
    StrictHost::instance().closed(effect);
    effect = nullptr;
    return answer;
}

APlugin& HostedPlugin::plugin() const {
    // The void pointer holds an AudioEffect, so it goes back to that type first and only then down
    // to the plug-in class.
    return *static_cast<APlugin*>(static_cast<AudioEffect*>(effect->object));
}

}  // namespace murik::test
