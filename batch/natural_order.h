#pragma once
// Names in natural order, as Explorer shows them, the same on every system: a run of the digits
// 0 to 9 by its value ("Pad 2" before "Pad 10"), letters ignoring case and accents ("alpha",
// "Élan", "Pad 2", "pad 3", "Pad 10", "Zither"), from one fixed table generated from Unicode data
// (batch/natural_order_table.inc). A number comes after a space or the punctuation before '0'
// and before every other character. Names alike in all that are ordered by their exact code
// points (their UTF-8 bytes), so the order is total: only the same name is equal.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace murik {

// Below 0 when `a` comes before `b`, 0 when they are the same bytes, above 0 when after.
int compareNaturally(std::string_view a, std::string_view b);

// For sorting: `a` comes before `b`.
bool naturallyBefore(std::string_view a, std::string_view b);

// A name's place in natural order, made once: each character is folded when the key is made,
// not at every comparison of a sort. Keys compare as compareNaturally compares their names.
class NaturalKey {
public:
    explicit NaturalKey(std::string_view name);
    auto operator<=>(const NaturalKey&) const = default;

private:
    std::u32string units_;  // compared one by one, as unsigned values
};

// Sorts `items` by keyOf(item), made once for each item: the very order std::sort gives with a
// comparison that makes both keys each time.
template <typename T, typename KeyOf>
void sortByKey(std::vector<T>& items, KeyOf keyOf) {
    using Key = std::invoke_result_t<KeyOf&, const T&>;
    std::vector<std::pair<Key, T>> keyed;
    keyed.reserve(items.size());
    for (T& item : items) {
        Key key = keyOf(std::as_const(item));
        keyed.emplace_back(std::move(key), std::move(item));
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
}

}  // namespace murik
