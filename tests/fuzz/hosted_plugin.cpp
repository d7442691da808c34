#include "hosted_plugin.h"

#include "fuzz_check.h"
#include "plugin/entry.h"

namespace murik::fuzz {
namespace {

AEffect* created = nullptr;

// A host that is VST 2.4 and answers nothing else; every call must name our instance.
VstIntPtr host(AEffect* effect, VstInt32 opcode, VstInt32 /*index*/, VstIntPtr /*value*/, void* /*ptr*/,
               float /*opt*/) {
    if (opcode == audioMasterVersion) return kVstVersion;
    require(effect != nullptr && (created == nullptr || effect == created),
            "host callback " + std::to_string(opcode) + " from an unknown effect");
    return 0;
}

}  // namespace

HostedPlugin& HostedPlugin::instance() {
    static HostedPlugin hosted;
    return hosted;
}

HostedPlugin::HostedPlugin() : override_(platform) {
    effect = VSTPluginMain(host);
    require(effect != nullptr && effect->magic == kEffectMagic, "VSTPluginMain made no effect");
    created = effect;
    dispatch(effOpen);
}

}  // namespace murik::fuzz
