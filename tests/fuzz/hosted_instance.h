#pragma once
// One plug-in instance for a whole fuzzing run, under the strict host, opened once and never
// closed: creating one per input would drown the calls under test. Each input ends by asking that
// the plug-in called its host only as it may.

#include <string>

#include "fuzz_check.h"
#include "tests/support/hosted_plugin.h"

namespace murik::fuzz {

inline test::HostedPlugin& hostedInstance() {
    static test::HostedPlugin* const hosted = [] {
        auto* made = new test::HostedPlugin(test::StrictHost::callback());
        require(made->effect != nullptr && made->effect->magic == kEffectMagic, "VSTPluginMain made no effect");
        made->dispatch(effOpen);
        return made;
    }();
    return *hosted;
}

inline void requireOnlyCallsAHostExpects() {
    const test::StrictHost& host = test::StrictHost::instance();
    if (host.oddCalls() != 0)
        fail(std::to_string(host.oddCalls()) + " calls of the strict host were odd, the first of opcode " +
             std::to_string(host.firstOddOpcode()));
}

}  // namespace murik::fuzz
