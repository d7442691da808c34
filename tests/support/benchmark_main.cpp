/*
 * Runs the registered benchmarks once the batch size has been taken out of the command line, where
 * benchmarkPatches() then finds it.
 */
#include "benchmark_main.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace murik::test {

int patches = 2000;  // set by main

int benchmarkPatches() { return patches; }

}  // namespace murik::test

int main(int argc, char** argv) {
    constexpr std::string_view kPatches = "--patches=";
    std::vector<char*> passed;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(kPatches)) murik::test::patches = std::atoi(argv[i] + kPatches.size());
        else passed.push_back(argv[i]);
    }
    int count = static_cast<int>(passed.size());
    // Initialize takes out the options it knows and lowers count, so anything still left is
    // unknown and ends the run with 2.
    benchmark::Initialize(&count, passed.data());
    if (benchmark::ReportUnrecognizedArguments(count, passed.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
