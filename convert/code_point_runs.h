#pragma once
// A mapping of code points held as runs, the form of the tables generated from Unicode data
// (scripts/code_point_runs.py): a run maps first, first + step, ..., last each to itself +
// delta, and a code point in no run maps to itself.

#include <algorithm>
#include <cstdint>
#include <span>

namespace murik {

struct CodePointRun {
    std::uint16_t first;
    std::uint16_t last;
    std::int32_t delta;
    std::uint8_t step;  // 1: every code point of the run; 2: every other one
};

// Each run ends before the next begins, as mappedByRuns needs; each table asserts it.
constexpr bool runsInOrder(std::span<const CodePointRun> runs) {
    for (std::size_t k = 1; k < runs.size(); ++k)
        if (runs[k - 1].last >= runs[k].first) return false;
    return true;
}

constexpr char32_t mappedByRuns(std::span<const CodePointRun> runs, char32_t codePoint) {
    const auto run = std::lower_bound(runs.begin(), runs.end(), codePoint,
                                      [](const CodePointRun& r, char32_t c) { return r.last < c; });
    if (run == runs.end() || codePoint < run->first || (codePoint - run->first) % run->step != 0) return codePoint;
    return static_cast<char32_t>(static_cast<std::int32_t>(codePoint) + run->delta);
}

}  // namespace murik
