#pragma once
// The file display's list of chosen names: each after ", ", as long as the text stays below 100
// characters; a name that would not fit is left out and the text marked as shortened.

#include <string_view>

#include "plugin_batch/fixed_text.h"

namespace murik {

inline constexpr std::size_t kListTextLimit = 100;  // names are shown while the text stays below this

void appendToListText(FixedText& text, std::string_view name, bool& shortened);

}  // namespace murik
