#pragma once
// UTF-8 and UTF-16, as Windows names need them. A Windows name is any sequence of 16-bit units,
// so one may hold half of a surrogate pair with no other half. Such a unit is written in WTF-8
// (generalized UTF-8): the three bytes UTF-8 would give it were it a character. Every Windows
// name thus has a UTF-8 text of ours and comes back from it unchanged.

#include <optional>
#include <string>
#include <string_view>

namespace murik::platform {

// The UTF-16 of a UTF-8 (or WTF-8) text; nothing when a byte is not part of a valid sequence.
std::optional<std::u16string> utf16Of(std::string_view utf8);

// The same for text that is only shown: U+FFFD stands for each byte of no valid sequence.
std::u16string shownUtf16Of(std::string_view utf8);

// The code points of a UTF-8 text, a byte of no valid sequence standing for itself (as Latin-1
// reads it), for text that is only shown.
std::u32string shownCodePointsOf(std::string_view utf8);

// The WTF-8 of any sequence of UTF-16 units.
std::string utf8Of(std::u16string_view utf16);

}  // namespace murik::platform
