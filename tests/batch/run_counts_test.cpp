/*
 * Feeds groupedNumber sizes on both sides of the first comma, 999 and 1000, and one that needs
 * two, 1234567.
 */
#include <gtest/gtest.h>

#include <utility>

#include "batch/run_counts.h"

namespace murik {
namespace {

TEST(RunCounts, NumbersAreGroupedInThousands) {
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1834, "1,834"}, {20000, "20,000"}, {1234567, "1,234,567"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(groupedNumber(number), text);
}

}  // namespace
}  // namespace murik
