#pragma once
// What the batch benchmarks share: their main, which takes --patches=N (the size of the batch
// they generate) beside Google Benchmark's own options.

namespace murik::test {

// N of --patches=N; 2000 when it is not given.
int benchmarkPatches();

}  // namespace murik::test
