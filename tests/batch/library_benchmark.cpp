// A library run as murik-convert and the plug-in's drops make it (batch/library_run.h), into a
// folder that holds no presets yet and again into one that holds every preset of the run: what
// a run adds around each conversion (naming against the folder, its record of presets).
//   library_benchmark [--patches=N] [benchmark options]; run_library_benchmark.sh prints ratios

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "batch/library_run.h"
#include "convert/default_image.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace {

int patchCount = 2000;

struct Library {
    Library() {
        presets = (folder.path() / "presets").string();
        for (int file = 0; file < patchCount; ++file) {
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

class QuietRun final : public murik::LibraryRunListener {
public:
    bool carryOn(std::size_t, std::size_t) override { return true; }
    void diagnostic(const std::string&, const murik::Diagnostic&) override {}
    void fileDone(const murik::SourceOutcome& outcome, std::size_t, std::size_t) override {
        converted = converted && outcome.converted();
    }
    bool converted = true;
};

bool runOnce(const Library& files) {
    static const murik::ParameterImage defaults = murik::makeDefaultImage();
    murik::ParameterImage working{};
    QuietRun listener;
    murik::runLibrary(files.sources, {files.presets}, working, defaults, listener);
    return listener.converted;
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

int main(int argc, char** argv) {
    std::vector<char*> passed;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--patches="))
            patchCount = std::atoi(argv[i] + std::string_view("--patches=").size());
        else
            passed.push_back(argv[i]);
    }
    int count = static_cast<int>(passed.size());
    benchmark::Initialize(&count, passed.data());
    if (benchmark::ReportUnrecognizedArguments(count, passed.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
