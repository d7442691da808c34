#include "strict_host.h"

#include <stdexcept>

#include "host_window.h"
#include "plugin/a_plugin.h"
#include "plugin/entry.h"

namespace murik::robustness {

StrictHost& StrictHost::instance() {
    static StrictHost host;
    return host;
}

audioMasterCallback StrictHost::callback() { return entry; }

VstIntPtr StrictHost::entry(AEffect* effect, VstInt32 opcode, VstInt32, VstIntPtr value, void*, float) {
    return instance().answer(effect, opcode, value);
}

VstIntPtr StrictHost::answer(AEffect* effect, VstInt32 opcode, VstIntPtr value) {
    const bool inTable = opcode >= 0 && opcode < kOpcodes;
    counts_[static_cast<std::size_t>(inTable ? opcode : kOpcodes)].fetch_add(1);
    const bool odd = (effect == nullptr) != (opcode == audioMasterVersion) ||
                     (opcode == audioMasterGetTime && value != (kVstPpqPosValid | kVstTempoValid)) ||
                     (opcode == audioMasterWantMidi && value != 1);
    if (odd) odd_.fetch_add(1);
    if (opcode == audioMasterIdle && duringIdle != nullptr) duringIdle(effect);
    switch (opcode) {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterGetTime:
        return reinterpret_cast<VstIntPtr>(&time_);
    default:
        return 0;
    }
}

int StrictHost::calls(VstInt32 opcode) const {
    return opcode >= 0 && opcode < kOpcodes ? counts_[static_cast<std::size_t>(opcode)].load() : 0;
}

int StrictHost::allCalls() const {
    int total = 0;
    for (const auto& count : counts_) total += count.load();
    return total;
}

void StrictHost::forget() {
    for (auto& count : counts_) count.store(0);
    odd_.store(0);
}

Instance::Instance(EditorChoice editor) {
    {
        const platform::ScopedOverride reading(platform);
        effect = VSTPluginMain(StrictHost::callback());
    }
    if (effect == nullptr) throw std::runtime_error("VSTPluginMain made no instance");
    if (editor == EditorChoice::attached && !hasEditor())
        attachEditor(*static_cast<APlugin*>(static_cast<AudioEffect*>(effect->object)));
}

Instance::~Instance() {
    if (effect != nullptr) close();
}

VstIntPtr Instance::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) const {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

VstIntPtr Instance::close() {
    const VstIntPtr answer = dispatch(effClose);
    effect = nullptr;
    return answer;
}

}  // namespace murik::robustness
