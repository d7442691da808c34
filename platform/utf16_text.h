#pragma once
// UTF-8, the form every text takes inside the program, and UTF-16, the form Windows speaks at
// its wide calls. A lone surrogate, which Windows allows in names and command lines, is kept as
// its own three-byte sequence (as WTF-8 does), so that such a name comes back unchanged.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace murik::platform {

std::string utf8FromUtf16(std::u16string_view wide);

// A byte that starts no valid sequence becomes U+FFFD, one for each such byte.
std::u16string utf16FromUtf8(std::string_view text);

// The same where a text must name exactly one file: nothing when a byte starts no valid sequence.
std::optional<std::u16string> exactUtf16FromUtf8(std::string_view text);

// How much of `text` ends on a whole character: a sequence cut off at the end, which more
// bytes may complete, is left out.
std::size_t wholeCharactersLength(std::string_view text);

}  // namespace murik::platform
