// The conversions between UTF-8 and UTF-16 that every name and command line passes on Windows,
// over any bytes read both ways: UTF-16 (lone surrogates included) comes back unchanged through
// UTF-8, valid UTF-8 comes back unchanged through UTF-16 and decodes as the UTF-8 reader reads
// it, and a cut-off character at the end is found exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/utf16_text.h"
#include "platform/utf8.h"

namespace {

using murik::fuzz::require;
namespace platform = murik::platform;

void checkFromUtf16(std::u16string_view wide) {
    const std::string text = platform::utf8FromUtf16(wide);
    require(platform::utf16FromUtf8(text) == wide, "UTF-16 does not come back through UTF-8");
    require(platform::exactUtf16FromUtf8(text) == std::u16string(wide), "UTF-16 does not come back exactly");
    require(platform::wholeCharactersLength(text) == text.size(), "text made from UTF-16 seems cut off");
}

// The code points of valid UTF-8 as the reader of platform/utf8.h reads them, in UTF-16.
std::u16string readAsUtf16(std::string_view text) {
    std::u16string wide;
    for (std::size_t at = 0; at < text.size();) {
        const platform::Utf8Character character = platform::utf8CharacterAt(text, at);
        const char32_t code = character.codePoint;
        if (code < 0x10000) {
            wide += static_cast<char16_t>(code);
        } else {
            wide += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            wide += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        at += character.bytes;
    }
    return wide;
}

// What is left out at the end is the start of one character that more bytes may complete: a
// lead byte and fewer continuation bytes than it asks for.
void checkCutOff(std::string_view text, std::size_t whole) {
    require(whole <= text.size(), "more whole characters than the text holds");
    if (whole == text.size()) return;
    const std::string_view left = text.substr(whole);
    const auto lead = static_cast<unsigned char>(left[0]);
    const std::size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    require(left.size() < length, "what is left out is no start of a longer character");
    for (std::size_t k = 1; k < left.size(); ++k)
        if ((static_cast<unsigned char>(left[k]) & 0xC0) != 0x80)
            murik::fuzz::fail("what is left out holds a byte that continues nothing");
}

void checkFromUtf8(std::string_view text) {
    const std::u16string wide = platform::utf16FromUtf8(text);
    require(wide.size() <= text.size(), "more UTF-16 units than UTF-8 bytes");
    const std::optional<std::u16string> exact = platform::exactUtf16FromUtf8(text);
    require(!exact || *exact == wide, "the exact conversion differs from the replacing one");
    if (platform::isUtf8(text)) {
        require(exact.has_value(), "valid UTF-8 has no exact UTF-16");
        require(platform::utf8FromUtf16(wide) == text, "valid UTF-8 does not come back through UTF-16");
        require(wide == readAsUtf16(text), "the UTF-16 conversion reads other characters than the UTF-8 reader");
    }
    checkCutOff(text, platform::wholeCharactersLength(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkFromUtf8(text);
    std::u16string wide;
    for (std::size_t at = 0; at + 1 < size; at += 2) wide += static_cast<char16_t>(data[at] | data[at + 1] << 8);
    checkFromUtf16(wide);
    return 0;
}
