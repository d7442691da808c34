/*
 * Checks compareNaturally and naturallyBefore against rows of names written down in their right
 * order. Each row is used twice: neighbours are compared in both directions, and shuffled copies
 * are sorted back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "batch/natural_order.h"

namespace murik {
namespace {

// Each row a run of names in their natural order, each strictly before the next.
struct OrderCase {
    const char* label;
    std::vector<std::string> names;
};

class NaturalOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(NaturalOrder, EachNameComesBeforeTheNext) {
    const std::vector<std::string>& names = GetParam().names;
    // Written as i + 1 < size, since size - 1 would wrap round for an empty row.
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        EXPECT_LT(compareNaturally(names[i], names[i + 1]), 0) << names[i] << " | " << names[i + 1];
        EXPECT_GT(compareNaturally(names[i + 1], names[i]), 0) << names[i + 1] << " | " << names[i];
    }
    for (const std::string& name : names) EXPECT_EQ(compareNaturally(name, name), 0) << name;
}

// Sorting any shuffle of a row gives the row again.
TEST_P(NaturalOrder, SortingAShuffleGivesTheRow) {
    std::vector<std::string> shuffled = GetParam().names;
    // A fixed seed, so a failure comes back on the next run with the same library.
    std::mt19937 random(20);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        // std::sort may swap equal elements, but no two names of a row compare equal, so only one
        // result is right.
        std::sort(shuffled.begin(), shuffled.end(), naturallyBefore);
        EXPECT_EQ(shuffled, GetParam().names);
    }
}

// Case, accents and leading zeros matter only once all else is equal: "Pad 007", "Pad 07" and "Pad
// 7" all have the value 7 and then go by their bytes, where '0' comes before '7'. The long numbers
// fit no 64-bit integer, so they cannot be compared by converting them. "\xC3\x89" stands apart
// from "cole" because c is a hex digit and would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Names, NaturalOrder,
    testing::Values(
        OrderCase{"TheLibraryOfTheExample", {"alpha", "\xC3\x89lan", "Pad 2", "pad 3", "Pad 10", "Zither"}},
        OrderCase{"NumbersByTheirValue", {"Pad 1", "Pad 2", "Pad 9", "Pad 10", "Pad 11", "Pad 100"}},
        OrderCase{"SeveralNumbersInOneName", {"v1.2", "v1.10", "v2.1", "v10.0"}},
        OrderCase{"LeadingZerosTieWithTheValueAndThenGoByTheirBytes", {"Pad 007", "Pad 07", "Pad 7", "Pad 8"}},
        OrderCase{"NumbersLongerThanAnyInteger",
                  {"x99999999999999999999998", "x99999999999999999999999", "x100000000000000000000000"}},
        OrderCase{"CaseOnlyBreaksATie", {"ARP", "Arp", "arp", "arps"}},
        OrderCase{"AccentsOnlyBreakATie", {"Ecole", "\xC3\x89" "cole", "\xC3\xA9" "cole", "Ecoles"}},
        OrderCase{"ADecomposedAccentSortsAsTheComposedOne", {"Cafe", "Cafe\xCC\x81", "Caf\xC3\xA9", "Cafes"}},
        OrderCase{"SpaceAndPunctuationBeforeNumbersBeforeLetters", {"Pad", "Pad 1", "Pad-1", "Pad1", "PadA"}},
        OrderCase{"APrefixComesFirst", {"", "P", "Pa", "Pad"}},
        OrderCase{"CyrillicIgnoringCase", {"\xD0\x91\xD0\xB0\xD1\x81", "\xD0\xB1\xD0\xB0\xD1\x81 2",
                                           "\xD0\x91\xD0\x90\xD0\xA1 10", "\xD0\x92\xD0\xBE\xD0\xBB\xD0\xBD\xD0\xB0"}},
        OrderCase{"BytesThatAreNoUtf8SortAsThemselves", {"a", "b", "\x80", "\xE9"}},
        OrderCase{"BeyondTheBasicPlaneByCodePoint", {"z", "\xF0\x9F\x8E\xB9 Keys", "\xF0\x9F\x8E\xBA Keys"}}),
    [](const auto& tested) { return std::string(tested.param.label); });

}  // namespace
}  // namespace murik
