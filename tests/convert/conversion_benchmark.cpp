// Converting a batch of patches into presets, against only reading the same files line by
// line: the conversion, writing included, should stay within three times the reading.
//   conversion_benchmark [--patches=N] [benchmark options]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "convert/default_image.h"
#include "convert/line_reader.h"
#include "tests/support/benchmark_main.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace {

class IgnoredDiagnostics : public murik::DiagnosticSink {
public:
    void diagnostic(const murik::Diagnostic&) override {}
};

struct Batch {
    Batch() {
        std::filesystem::create_directory(folder.path() / "presets");
        presets = (folder.path() / "presets").string();
        for (int file = 0; file < murik::test::benchmarkPatches(); ++file) {
            const std::string name = "Patch " + std::to_string(file);
            sources.push_back(folder.file(name + ".repatch"));
            names.push_back(name);
            murik::test::writeFile(sources.back(), murik::test::generatedPatch(file));
        }
    }
    murik::test::TempFolder folder;
    std::string presets;
    std::vector<std::string> sources;
    std::vector<std::string> names;
};

const Batch& batch() {
    static const Batch made;
    return made;
}

void readOnly(benchmark::State& state) {
    const Batch& files = batch();
    std::string line;
    for (auto _ : state) {
        for (const std::string& source : files.sources) {
            std::ifstream patch(source, std::ios::binary);
            murik::LineReader lines(patch);
            while (lines.next(line)) benchmark::DoNotOptimize(line.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.sources.size()));
}

// Converts every patch of the batch into the preset folder; a check run writes nothing.
bool convertBatch(const Batch& files, bool writePresets) {
    static const murik::ParameterImage defaults = murik::makeDefaultImage();
    murik::ParameterImage working{};
    IgnoredDiagnostics diagnostics;
    murik::ConversionJob job;
    job.exportFolder = files.presets;
    job.writePreset = writePresets;
    for (std::size_t i = 0; i < files.sources.size(); ++i) {
        job.sourcePath = files.sources[i];
        job.presetName = files.names[i];
        if (!murik::convertPatch(working, defaults, job, diagnostics).converted()) return false;
    }
    return true;
}

void emptyPresetFolder(const Batch& files) {
    std::filesystem::remove_all(files.presets);
    std::filesystem::create_directory(files.presets);
}

void finish(benchmark::State& state, const Batch& files, bool converted) {
    if (!converted) state.SkipWithError("a generated patch did not convert");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.sources.size()));
}

// Reading and checking only: what the conversion adds to reading before any file is written.
void checkOnly(benchmark::State& state) {
    const Batch& files = batch();
    bool converted = true;
    for (auto _ : state) converted = convertBatch(files, false) && converted;
    finish(state, files, converted);
}

// The usual batch: presets written into a folder that does not hold them yet.
void convertIntoEmptyFolder(benchmark::State& state) {
    const Batch& files = batch();
    bool converted = true;
    for (auto _ : state) {
        state.PauseTiming();
        emptyPresetFolder(files);
        state.ResumeTiming();
        converted = convertBatch(files, true) && converted;
    }
    finish(state, files, converted);
}

// The same batch again: every preset replaces the one of the run before.
void convertReplacingPresets(benchmark::State& state) {
    const Batch& files = batch();
    emptyPresetFolder(files);
    bool converted = convertBatch(files, true);
    for (auto _ : state) converted = convertBatch(files, true) && converted;
    finish(state, files, converted);
}

BENCHMARK(readOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(checkOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(convertIntoEmptyFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(convertReplacingPresets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
