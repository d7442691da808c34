/*
 * Converts between UTF-8 names and preset text in the system's ANSI code page, with UTF-16 as the
 * step between. Both directions call the Windows converter twice, first to learn the length and
 * then to fill a string of that size.
 */
#include <windows.h>

#include "platform/code_page.h"
#include "platform/win32/wide_text.h"

namespace murik::platform {
namespace {

bool isAnsiLeadByte(unsigned char byte) { return IsDBCSLeadByteEx(CP_ACP, byte) != 0; }

}  // namespace

// No best fit: a character the code page lacks is '?', never a look-alike.
std::string presetTextOf(std::string_view name) {
    const std::wstring wide = shownWideOf(name);
    // The converter treats a length of zero as an error, so empty text never reaches it.
    if (wide.empty()) return {};
    // The explicit length leaves the terminating NUL out of the count, so the string needs no
    // trimming.
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                        nullptr, nullptr);
    return text;
}

std::string nameOfPresetText(std::string_view text) {
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return utf8Of(wide);
}

// The lead byte test lets the cut respect two-byte characters of a double-byte code page.
std::string_view presetTextPrefix(std::string_view text, std::size_t maxBytes) {
    return wholeCharacterPrefix(text, maxBytes, isAnsiLeadByte);
}

}  // namespace murik::platform
