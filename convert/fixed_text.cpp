/*
 * Keeps text in a fixed buffer and cuts off what does not fit.
 */
#include "convert/fixed_text.h"

#include <algorithm>

namespace murik {

void FixedText::assign(std::string_view text) {
    clear();
    append(text);
}

void FixedText::append(std::string_view text) {
    const std::size_t length = size();
    // Zero once the buffer is full.
    const std::size_t count = std::min(text.size(), kCapacity - length);
    std::copy_n(text.data(), count, bytes_.data() + length);
}

}  // namespace murik
