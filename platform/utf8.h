#pragma once
// Reading UTF-8 one character at a time, where a byte that is not part of a valid sequence is a
// character of its own: every byte string then reads to its end, and names made of any bytes
// (as Linux file systems allow) can be counted, cut and converted.

#include <cstddef>
#include <string_view>

namespace murik::platform {

struct Utf8Character {
    std::size_t bytes = 0;   // 1 to 4; 0 at the end of the text
    char32_t codePoint = 0;  // the decoded character, or the byte itself when not valid
    bool valid = false;      // false for a byte that is not part of a valid UTF-8 sequence
};

// The character that starts at `at`. Overlong forms, encoded surrogates and values beyond
// U+10FFFF are not valid.
Utf8Character utf8CharacterAt(std::string_view text, std::size_t at);

bool isUtf8(std::string_view text);

}  // namespace murik::platform
