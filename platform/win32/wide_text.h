#pragma once
// Our UTF-8 texts as the wide Win32 functions take them, and back.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace murik::platform {

// Nothing when a byte is not part of a valid UTF-8 (or WTF-8) sequence.
std::optional<std::wstring> wideOf(std::string_view utf8);

// For text that is only shown: U+FFFD stands for each byte of no valid sequence.
std::wstring shownWideOf(std::string_view utf8);

std::string utf8Of(std::wstring_view wide);

// The system's text for an error code, without the final full stop and line break.
std::string systemMessage(DWORD error);

}  // namespace murik::platform
