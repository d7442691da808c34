// Windows-1252 against the C library's own table of it: every byte the code page defines comes
// back from the character it stands for.

#include <iconv.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"

namespace murik::platform {
namespace {

// The UTF-8 of the character a Windows-1252 byte stands for; empty when the table leaves the byte
// undefined.
std::string utf8FromWindows1252(char byte) {
    const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "this C library does not convert Windows-1252";
    char in[1] = {byte};
    char out[8] = {};
    char* inAt = in;
    char* outAt = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const bool converted = iconv(converter, &inAt, &inLeft, &outAt, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    return converted ? std::string(out, outAt) : std::string();
}

TEST(Windows1252, EveryDefinedByteComesBackFromItsCharacter) {
    int defined = 0;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string character = utf8FromWindows1252(static_cast<char>(byte));
        if (character.empty()) continue;
        EXPECT_EQ(windows1252Of(character), std::string(1, static_cast<char>(byte))) << "byte " << std::hex << byte;
        ++defined;
    }
    EXPECT_GE(defined, 123);  // all but the five bytes Windows-1252 leaves undefined
}

}  // namespace
}  // namespace murik::platform
