/*
 * Carries text between UTF-8 and the wide characters of Windows, leaving the decoding to the
 * UTF-16 helpers and only copying units between the two character types. Error codes become
 * messages by the same way back to UTF-8.
 */
#include "platform/win32/wide_text.h"

#include "platform/utf16_text.h"

namespace murik::platform {
namespace {

// The unit-by-unit copies below rely on this.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::wstring wideFrom(std::u16string_view units) { return std::wstring(units.begin(), units.end()); }

}  // namespace

std::optional<std::wstring> wideOf(std::string_view utf8) {
    const std::optional<std::u16string> units = exactUtf16FromUtf8(utf8);
    if (!units) return std::nullopt;
    return wideFrom(*units);
}

std::wstring shownWideOf(std::string_view utf8) { return wideFrom(utf16FromUtf8(utf8)); }

std::string utf8Of(std::wstring_view wide) { return utf8FromUtf16(std::u16string(wide.begin(), wide.end())); }

std::string systemMessage(DWORD error) {
    wchar_t text[512] = {};
    // Inserts stay as they are, since no arguments are passed for them; a failure returns 0 and so
    // an empty message.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        0, text, static_cast<DWORD>(std::size(text)), nullptr);
    std::string message = utf8Of(std::wstring_view(text, length));
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.' ||
                                message.back() == ' '))
        message.pop_back();
    if (message.empty()) message = "Windows error " + std::to_string(error);
    return message;
}

}  // namespace murik::platform
