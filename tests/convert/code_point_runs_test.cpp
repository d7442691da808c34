/*
 * Checks the lookup in a table of code point runs, and the test of that table's order, on a small
 * table built for the purpose.
 */
#include <gtest/gtest.h>

#include "convert/code_point_runs.h"

namespace murik {
namespace {

// A run of every code point, one of every other, and one of a single code point.
constexpr CodePointRun kRuns[] = {{0x41, 0x5A, 32, 1}, {0x100, 0x104, 1, 2}, {0x200, 0x200, -0x100, 1}};
// Settled at compile time, so the lookups below cannot run on a table that is out of order.
static_assert(runsInOrder(kRuns));

struct Lookup {
    char32_t codePoint;
    char32_t mapped;
};

class CodePointRunsLookup : public testing::TestWithParam<Lookup> {};

TEST_P(CodePointRunsLookup, MapsTheCodePointsOfARunByItsDeltaAndLeavesTheRest) {
    EXPECT_EQ(mappedByRuns(kRuns, GetParam().codePoint), GetParam().mapped);
}

// Probes the edges of the runs and the code points beside them. 0x101 falls between the steps of
// the second run and stays. 0x200 becomes 0x100 and is not looked up again, though 0x100 itself
// maps to 0x101.
INSTANTIATE_TEST_SUITE_P(Runs, CodePointRunsLookup,
                         testing::Values(Lookup{0x40, 0x40}, Lookup{0x41, 0x61}, Lookup{0x4D, 0x6D},
                                         Lookup{0x5A, 0x7A}, Lookup{0x5B, 0x5B}, Lookup{0x100, 0x101},
                                         Lookup{0x101, 0x101}, Lookup{0x102, 0x103}, Lookup{0x104, 0x105},
                                         Lookup{0x105, 0x105}, Lookup{0x200, 0x100}, Lookup{0x201, 0x201},
                                         Lookup{0x1F600, 0x1F600}));

TEST(CodePointRuns, RunsThatTouchOrOverlapAreOutOfOrder) {
    // Both runs claim 0x5A, so which delta applies would be ambiguous.
    constexpr CodePointRun touching[] = {{0x41, 0x5A, 32, 1}, {0x5A, 0x60, 1, 1}};
    constexpr CodePointRun reversed[] = {{0x100, 0x104, 1, 2}, {0x41, 0x5A, 32, 1}};
    EXPECT_FALSE(runsInOrder(touching));
    EXPECT_FALSE(runsInOrder(reversed));
    EXPECT_TRUE(runsInOrder(kRuns));
}

}  // namespace
}  // namespace murik
