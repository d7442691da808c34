#include "plugin_batch/fixed_text.h"

#include <algorithm>

#include "convert/name_characters.h"

namespace murik {

bool FixedText::fits(std::string_view text) { return characterCount(text) <= kCapacity; }

void FixedText::assign(std::string_view text) {
    clear();
    append(text);
}

// Joined to what is there, a byte of no valid sequence may become part of one, so the count
// is taken of the whole text.
void FixedText::append(std::string_view text) {
    const std::size_t length = size();
    const std::string joined = std::string(view()) + std::string(text.substr(0, text.find('\0')));
    const std::string_view kept = firstCharacters(joined, kCapacity);
    const std::size_t count = std::min(kept.size(), kBytes) - std::min(kept.size(), length);
    std::copy_n(kept.data() + length, count, bytes_.data() + length);
}

}  // namespace murik
