// A library run as murik-convert and the plug-in's drops make it (batch/library_run.h), into a
// folder that holds no presets yet and again into one that holds every preset of the run: what
// a run adds around each conversion (naming against the folder, its record of presets).
//   library_benchmark [--patches=N] [benchmark options]; tests/convert/run_benchmark.sh prints ratios

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/library_run.h"
#include "convert/default_image.h"
#include "tests/support/benchmark_main.h"
#include "tests/support/patch_builder.h"
#include "tests/support/quiet_run.h"
#include "tests/support/temp_folder.h"

namespace {

struct Library {
    Library() {
        presets = (folder.path() / "presets").string();
        for (int file = 0; file < murik::test::benchmarkPatches(); ++file) {
            sources.push_back({folder.file("Patch " + std::to_string(file) + ".repatch"), ""});
            murik::test::writeFile(sources.back().path, murik::test::generatedPatch(file));
        }
    }
    murik::test::TempFolder folder;
    std::string presets;
    std::vector<murik::LibrarySource> sources;
};

const Library& library() {
    static const Library made;
    return made;
}

bool runOnce(const Library& files) {
    static const murik::ParameterImage defaults = murik::makeDefaultImage();
    murik::ParameterImage working{};
    murik::test::QuietRun listener;
    murik::runLibrary(files.sources, {files.presets}, working, defaults, listener);
    return listener.allConverted;
}

void finish(benchmark::State& state, const Library& files, bool converted) {
    if (!converted) state.SkipWithError("a generated patch did not convert");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.sources.size()));
}

void runIntoEmptyFolder(benchmark::State& state) {
    const Library& files = library();
    bool converted = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(files.presets);
        state.ResumeTiming();
        converted = runOnce(files) && converted;
    }
    finish(state, files, converted);
}

// The same library again: every source finds its own preset and replaces it.
void runAgain(benchmark::State& state) {
    const Library& files = library();
    std::filesystem::remove_all(files.presets);
    bool converted = runOnce(files);
    for (auto _ : state) converted = runOnce(files) && converted;
    finish(state, files, converted);
}

BENCHMARK(runIntoEmptyFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(runAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
