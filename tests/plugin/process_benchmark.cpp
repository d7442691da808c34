// processReplacing against a plain copy of the same buffers, with no pending event and with a
// full table of 250 events that stay pending.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/scripted/scripted_platform.h"
#include "plugin/entry.h"

namespace {

// With the largest delta no event falls due during a measured block, so the table stays full.
constexpr VstInt32 kFar = std::numeric_limits<VstInt32>::max();

// The version query needs a nonzero answer, or the entry returns null and there is nothing to
// measure.
VstIntPtr quietHost(AEffect* /*effect*/, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The vectors must stay declared before the pointer arrays, whose initialisers call data() on
// them. Pass this by reference: a copy's pointers would still aim at the original's samples.
struct Buffers {
    explicit Buffers(std::size_t frames) : in0(frames, 0.25f), in1(frames, -0.25f), out0(frames), out1(frames) {}
    std::vector<float> in0, in1, out0, out1;
    float* inputs[2] = {in0.data(), in1.data()};
    float* outputs[2] = {out0.data(), out1.data()};
};

// Member order carries the setup: the platform exists first, then the override installs it, and
// only then does the entry run. The destructor's body closes the effect before any member goes, so
// the override is still in place during the close.
class Instance {
public:
    Instance() : override_(platform_), effect_(VSTPluginMain(quietHost)) {}
    ~Instance() { effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    void fillTable() {
        std::vector<VstMidiEvent> events(250);
        // The two extra elements make room for the fields ahead of the pointer array, and the
        // element type keeps the pointers aligned.
        std::vector<VstIntPtr> storage(2 + events.size());
        auto* list = reinterpret_cast<VstEvents*>(storage.data());
        list->numEvents = static_cast<VstInt32>(events.size());
        VstEvent** const pointers = list->events;  // the storage runs on past the two declared
        for (std::size_t index = 0; index < events.size(); ++index) {
            events[index].type = kVstMidiType;
            events[index].byteSize = sizeof(VstMidiEvent);
            events[index].deltaFrames = kFar;
            pointers[index] = reinterpret_cast<VstEvent*>(&events[index]);
        }
        effect_->dispatcher(effect_, effProcessEvents, 0, 0, list, 0.0f);
    }

    void process(Buffers& buffers, VstInt32 frames) {
        effect_->processReplacing(effect_, buffers.inputs, buffers.outputs, frames);
    }

private:
    murik::platform::ScriptedPlatform platform_;
    murik::platform::ScopedOverride override_;
    AEffect* effect_;
};

void plainCopy(benchmark::State& state) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    Buffers buffers(frames);
    for (auto _ : state) {
        std::copy_n(buffers.in0.data(), frames, buffers.out0.data());
        std::copy_n(buffers.in1.data(), frames, buffers.out1.data());
        // Without these calls the compiler could drop the copies, as nothing reads the outputs.
        benchmark::DoNotOptimize(buffers.out0.data());
        benchmark::DoNotOptimize(buffers.out1.data());
        benchmark::ClobberMemory();
    }
}

void emptyTable(benchmark::State& state) {
    const auto frames = static_cast<VstInt32>(state.range(0));
    Buffers buffers(static_cast<std::size_t>(frames));
    // Created outside the loop so that construction is not timed.
    Instance instance;
    for (auto _ : state) {
        instance.process(buffers, frames);
        benchmark::ClobberMemory();
    }
}

void pendingEvents(benchmark::State& state) {
    const auto frames = static_cast<VstInt32>(state.range(0));
    Buffers buffers(static_cast<std::size_t>(frames));
    auto instance = std::make_unique<Instance>();
    instance->fillTable();
    // 64 bits wide, so adding up frames cannot overflow near the 32-bit limit it is compared with.
    std::int64_t passed = 0;
    for (auto _ : state) {
        // A fresh table long before the far events could fall due.
        if (passed > kFar / 2) {
            // At 1024 frames a block this is reached after 1,048,576 blocks; the pause keeps the
            // rebuild out of the result.
            state.PauseTiming();
            instance = std::make_unique<Instance>();
            instance->fillTable();
            passed = 0;
            state.ResumeTiming();
        }
        instance->process(buffers, frames);
        passed += frames;
        benchmark::ClobberMemory();
    }
}

// The argument is the block length in frames, the same two for all three so that the rows can be
// compared.
BENCHMARK(plainCopy)->Arg(64)->Arg(1024);
BENCHMARK(emptyTable)->Arg(64)->Arg(1024);
BENCHMARK(pendingEvents)->Arg(64)->Arg(1024);

}  // namespace

// This defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
