#pragma once
// How names are counted wherever one is cut to N characters: by code points of UTF-8, a byte
// that is not part of a valid UTF-8 sequence counting as one character of its own, so a cut
// never ends inside a character and every byte string has a length.

#include <cstddef>
#include <string_view>

namespace murik {

// The bytes of the character that starts at `at` (1 to 4; 0 at the end of the text).
std::size_t characterBytes(std::string_view text, std::size_t at);

std::size_t characterCount(std::string_view text);

// The text up to and without its (count + 1)th character.
std::string_view firstCharacters(std::string_view text, std::size_t count);

}  // namespace murik
