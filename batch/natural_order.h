#pragma once
// Names in natural order, as Explorer shows them, the same on every system: a run of the digits
// 0 to 9 by its value ("Pad 2" before "Pad 10"), letters ignoring case and accents ("alpha",
// "Élan", "Pad 2", "pad 3", "Pad 10", "Zither"), from one fixed table generated from Unicode data
// (batch/natural_order_table.inc). A number comes after a space or the punctuation before '0'
// and before every other character. Names alike in all that are ordered by their exact code
// points (their UTF-8 bytes), so the order is total: only the same name is equal.

#include <string_view>

namespace murik {

// Below 0 when `a` comes before `b`, 0 when they are the same bytes, above 0 when after.
int compareNaturally(std::string_view a, std::string_view b);

// For sorting: `a` comes before `b`.
bool naturallyBefore(std::string_view a, std::string_view b);

}  // namespace murik
