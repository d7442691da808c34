/*
 * Makes a plug-in through VSTPluginMain and tells the shared strict host when it begins and ends.
 * Requests then go straight to the effect's dispatcher until close() clears the pointer.
 */
#include "instance.h"

#include <stdexcept>

#include "attached_editor.h"
#include "plugin/a_plugin.h"
#include "plugin/entry.h"
#include "tests/support/strict_host.h"

namespace murik::robustness {

Instance::Instance(EditorChoice editor) {
    test::StrictHost& host = test::StrictHost::instance();
    host.creating();
    {
        const platform::ScopedOverride reading(platform);
        effect = VSTPluginMain(test::StrictHost::callback());
    }
    host.created(effect);
    // close() nulls effect, so the destructor needs this copy to name the instance to the host
    // even after a test closed it.
    made_ = effect;
    if (effect == nullptr) throw std::runtime_error("VSTPluginMain made no instance");
    if (editor == EditorChoice::attached && !hasEditor())
        attachEditor(*static_cast<APlugin*>(static_cast<AudioEffect*>(effect->object)));
}

Instance::~Instance() {
    if (effect != nullptr) close();
    test::StrictHost::instance().closed(made_);
}

VstIntPtr Instance::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) const {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

VstIntPtr Instance::close() {
    const VstIntPtr answer = dispatch(effClose);
    // Null tells the destructor that effClose was already sent.
    effect = nullptr;
    return answer;
}

}  // namespace murik::robustness
