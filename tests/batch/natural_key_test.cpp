// A name's key, made once, orders names exactly as comparing the names themselves does: every
// pair of a table of tricky names, and sorting by keys against sorting by comparisons, ties
// and all.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "batch/natural_order.h"

namespace murik {
namespace {

int sign(int order) { return (order > 0) - (order < 0); }

int keyOrder(const std::string& a, const std::string& b) {
    const auto order = NaturalKey(a) <=> NaturalKey(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

const std::vector<std::string> kTrickyNames = {
    // digit runs: leading zeros, zeros alone, longer than any integer, at the start and the end
    "", "0", "00", "000", "01", "001", "1", "10", "010", "9", "09", "99999999999999999999999",
    "099999999999999999999999", "100000000000000000000000", "Pad 007", "Pad 07", "Pad 7", "Pad7", "Pad 7a",
    "Pad 7 ", "Pad 8", "Pad 10", "v1.2", "v1.10", "v01.010", "7Pad", "07Pad",
    // what comes before a number and what after: '/' just below '0', ':' just above '9'
    "a", "a ", "a 1", "a-1", "a/1", "a/", "a1", "a:1", "a:", "aA", "a_1", "a~1", "a\x7F", "a\x01" "1",
    // case and accents, in ASCII and beyond it; letters that fold to several or to none
    "ARP", "Arp", "arp", "arps", "\xC3\x84rp", "\xC3\xA4rp", "\xC3\x89" "cole", "\xC3\xA9" "cole", "Ecole", "ecole",
    "Cafe\xCC\x81", "Caf\xC3\xA9", "Cafe", "\xCE\xA3", "\xCF\x83", "\xCF\x82", "\xCE\xA9", "\xCF\x89",
    "\xD0\x91\xD0\xB0\xD1\x81", "\xD0\xB1\xD0\xB0\xD1\x81", "\xC3\x9F", "ss", "\xC4\xB1", "\xC4\xB0", "i", "I",
    "\xC7\x85", "\xC7\x84", "\xC7\x86", "\xEF\xBC\xA1", "\xEF\xBD\x81", "\xEF\xBC\x91", "\xCC\x81", "\xCC\x81" "1",
    "a\xCC\x81" "1", "\xE2\x80\x8D", "\xF0\x9F\x8E\xB9 Keys", "\xF0\x9F\x8E\xBA Keys", "\xEF\xBF\xBF",
    // bytes that are no UTF-8: alone, cut sequences, overlong forms, surrogates, beyond U+10FFFF,
    // and a byte whose value is a letter's code point
    "\x80", "\xC3", "\xC3(", "\xE9", "\xC9", "\xC9" "cole", "\xFF", "a\xFF" "1", "\xC0\x80", "\xED\xA0\x80",
    "\xF4\x90\x80\x80", "\xE2\x82", "1\x80", "\xF0\x9F\x8E",
    // a zero byte is a character as any other
    std::string("a\0b", 3), std::string("a\0" "1", 3), std::string("\0", 1),
};

TEST(NaturalKey, EveryPairOrdersAsTheComparisonOfTheNames) {
    for (const std::string& a : kTrickyNames) {
        for (const std::string& b : kTrickyNames) {
            ASSERT_EQ(keyOrder(a, b), sign(compareNaturally(a, b)))
                << testing::PrintToString(a) << " against " << testing::PrintToString(b);
        }
    }
}

TEST(NaturalKey, OnlyTheSameNameHasTheSameKey) {
    for (const std::string& a : kTrickyNames)
        for (const std::string& b : kTrickyNames) EXPECT_EQ(NaturalKey(a) == NaturalKey(b), a == b);
}

// Items of the same name in their given order: sorting must leave ties as std::sort leaves them.
struct Named {
    std::string name;
    int given = 0;
    bool operator==(const Named&) const = default;
};

TEST(NaturalKey, SortingByKeysGivesSortingByComparisonsTiesAndAll) {
    std::vector<Named> items;
    for (int copy = 0; copy < 3; ++copy)
        for (const std::string& name : kTrickyNames) items.push_back({name, static_cast<int>(items.size())});
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(items.begin(), items.end(), random);
        std::vector<Named> byComparison = items;
        std::sort(byComparison.begin(), byComparison.end(),
                  [](const Named& a, const Named& b) { return naturallyBefore(a.name, b.name); });
        std::vector<Named> byKey = items;
        sortByKey(byKey, [](const Named& item) { return NaturalKey(item.name); });
        ASSERT_EQ(byKey, byComparison) << "round " << round;
    }
}

}  // namespace
}  // namespace murik
