#include <windows.h>

#include "platform/ansi_text.h"
#include "platform/win32/wide_text.h"

namespace murik::platform {

// No best fit: a character the code page lacks is '?', never a look-alike.
std::string ansiCodePageOf(std::string_view utf8) {
    const std::wstring wide = shownWideOf(utf8);
    if (wide.empty()) return {};
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                        nullptr, nullptr);
    return text;
}

}  // namespace murik::platform
