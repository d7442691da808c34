// The digest of one preset (4,152 bytes) through each body of the rounds: the accelerated one
// should take a fraction of the portable one's time.

#include <benchmark/benchmark.h>

#include <string>

#include "convert/sha256_blocks.h"

namespace {

const std::string& preset() {
    static const std::string bytes = [] {
        std::string made(4152, '\0');
        for (std::size_t i = 0; i < made.size(); ++i) made[i] = static_cast<char>(i * 131 + 7);
        return made;
    }();
    return bytes;
}

void digestPresets(benchmark::State& state, murik::Sha256Blocks blocks) {
    for (auto _ : state) benchmark::DoNotOptimize(murik::sha256With(blocks, preset()));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(preset().size()));
}

void portable(benchmark::State& state) { digestPresets(state, murik::sha256BlocksPortable); }
BENCHMARK(portable);

#if defined(__x86_64__)
void accelerated(benchmark::State& state) {
    if (!murik::sha256ExtensionsPresent()) {
        state.SkipWithError("this CPU has no SHA extensions");
        return;
    }
    digestPresets(state, murik::sha256BlocksAccelerated);
}
BENCHMARK(accelerated);
#endif

}  // namespace

BENCHMARK_MAIN();
