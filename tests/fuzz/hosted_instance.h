#pragma once
// One plug-in instance for a whole fuzzing run, under the strict host, opened once and never
// closed: creating one per input would drown the calls under test.

#include "fuzz_check.h"
#include "tests/support/hosted_plugin.h"

namespace murik::fuzz {

inline test::HostedPlugin& hostedInstance() {
    static test::HostedPlugin* const hosted = [] {
        auto* made = new test::HostedPlugin(test::strictHost);
        require(made->effect != nullptr && made->effect->magic == kEffectMagic, "VSTPluginMain made no effect");
        made->dispatch(effOpen);
        return made;
    }();
    return *hosted;
}

}  // namespace murik::fuzz
