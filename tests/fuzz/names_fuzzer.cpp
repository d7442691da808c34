// Names of arbitrary bytes, as Linux file systems allow them: the UTF-8 reader against a plain
// encoder, and what every cut and conversion of a name has to keep.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/device_names.h"
#include "convert/name_characters.h"
#include "convert/windows_names.h"
#include "fuzz_check.h"
#include "platform/code_page.h"
#include "platform/utf8.h"

namespace {

using murik::fuzz::require;

// Picks the shortest form by range, so an overlong sequence can never equal its result. Surrogates
// and values above 0x10FFFF are not refused here; expectedAt rules them out with isScalarValue
// before calling. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, giving
// E2 82 AC.
std::string encoded(char32_t codePoint) {
    std::string text;
    const auto put = [&text](std::uint32_t byte) { text += static_cast<char>(byte); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
    return text;
}

bool isScalarValue(char32_t codePoint) { return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF); }

// What a correct reader finds at `at`: the bytes that are the shortest encoding of a Unicode
// scalar value, or else the one byte there.
murik::platform::Utf8Character expectedAt(std::string_view text, std::size_t at) {
    const auto first = static_cast<unsigned char>(text[at]);
    // Each length is decoded blindly and then encoded again. Masking drops the marker bits of the
    // lead and following bytes, so the comparison with the original bytes is what rejects wrong
    // markers and overlong forms: C0 80 decodes to 0, which encodes as the single byte 00 and does
    // not match.
    for (std::size_t length = 2; length <= 4 && at + length <= text.size(); ++length) {
        // Keeps the payload bits of a lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        char32_t codePoint = first & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (text[at + k] & 0x3Fu);
        if (isScalarValue(codePoint) && encoded(codePoint) == text.substr(at, length)) return {length, codePoint, true};
    }
    // ASCII ends up here too, since no longer encoding starts with a byte below 0x80. Any other
    // byte counts as one invalid character whose code point is the byte's own value.
    return {1, first, first < 0x80};
}

void checkReader(std::string_view text) {
    bool allValid = true;
    for (std::size_t at = 0; at < text.size();) {
        const murik::platform::Utf8Character got = murik::platform::utf8CharacterAt(text, at);
        const murik::platform::Utf8Character expected = expectedAt(text, at);
        if (got.bytes != expected.bytes || got.codePoint != expected.codePoint || got.valid != expected.valid)
            murik::fuzz::fail("utf8CharacterAt differs from the encoder at byte " + std::to_string(at));
        allValid = allValid && got.valid;
        // The comparison above has passed, so this is at least 1 and stays within the text: the
        // loop ends even on malformed input.
        at += got.bytes;
    }
    // Empty text skips the loop, so isUtf8 must accept it.
    require(murik::platform::isUtf8(text) == allValid, "isUtf8 differs from reading every character");
}

void checkNameForms(std::string_view text) {
    // One byte of Windows-1252 per character, so counts and cuts agree in both forms.
    require(murik::platform::windows1252Of(text).size() == murik::characterCount(text),
            "windows1252Of does not give one byte per character");
    const std::string_view cut = murik::firstCharacters(text, 24);
    // Shorter names must come back whole, hence the smaller of the two counts.
    const std::size_t kept = std::min<std::size_t>(24, murik::characterCount(text));
    require(text.substr(0, cut.size()) == cut && murik::characterCount(cut) == kept,
            "firstCharacters is not the first 24 characters");
    const std::string mended = murik::avoidingDeviceName(cut);
    require(mended.size() == cut.size() || mended.size() == cut.size() + 1,
            "avoidingDeviceName did more than add a '_'");
    require(murik::avoidingDeviceName(mended) == mended, "a mended name is still a device name");
    const std::string held = murik::nameWindowsHolds(cut);
    require(murik::nameWindowsHolds(held) == held, "a name made for Windows is changed again");
    require(held.find_first_of(R"(<>:"/\|?*)") == std::string::npos, "a name made for Windows holds a refused character");
    // Counted in characters, not bytes, because replacing a multi-byte character may change the
    // byte length. A full cut of 24 may therefore grow to 25.
    require(murik::characterCount(held) == kept || murik::characterCount(held) == kept + 1,
            "a name made for Windows did more than replace characters and add a '_'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkReader(text);
    checkNameForms(text);
    return 0;
}
