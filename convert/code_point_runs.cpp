/*
 * Finds a code point's run by binary search on the runs' last members, which needs them in order.
 */
#include "convert/code_point_runs.h"

#include <algorithm>

namespace murik {

char32_t mappedByRuns(std::span<const CodePointRun> runs, char32_t codePoint) {
    const auto run = std::lower_bound(runs.begin(), runs.end(), codePoint,
                                      [](const CodePointRun& r, char32_t c) { return r.last < c; });
    // With first 0x100 and step 2, 0x101 stays itself.
    if (run == runs.end() || codePoint < run->first || (codePoint - run->first) % run->step != 0) return codePoint;
    return static_cast<char32_t>(static_cast<std::int32_t>(codePoint) + run->delta);
}

}  // namespace murik
