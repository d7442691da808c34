// Windows-1252 as Windows itself converts to it, for every character of the Basic Multilingual
// Plane: a preset made elsewhere holds what a Western Windows would write. (Beyond the plane
// Windows gives a default character per UTF-16 unit; ours is one per character.)

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"

namespace murik::platform {
namespace {

constexpr UINT kWestern = 1252;

std::string utf8Of(const std::wstring& wide) {
    char bytes[8] = {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes,
                                           sizeof bytes, nullptr, nullptr);
    return std::string(bytes, static_cast<std::size_t>(length));
}

// Without best fit: a character the code page lacks is the default character, never a look-alike.
std::string windowsWestern(const std::wstring& wide) {
    char bytes[8] = {};
    BOOL defaulted = FALSE;
    const int length = WideCharToMultiByte(kWestern, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                           bytes, sizeof bytes, "?", &defaulted);
    return std::string(bytes, static_cast<std::size_t>(length));
}

TEST(Windows1252, IsWhatWindowsConvertsEveryCharacterTo) {
    int compared = 0;
    for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
        if (unit >= 0xD800 && unit <= 0xDFFF) continue;
        const std::wstring character(1, static_cast<wchar_t>(unit));
        ASSERT_EQ(windows1252Of(utf8Of(character)), windowsWestern(character)) << "U+" << std::hex << unit;
        ++compared;
    }
    EXPECT_EQ(compared, 0xFFFF - 0x800);
}

}  // namespace
}  // namespace murik::platform
