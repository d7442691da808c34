#include "platform/code_page.h"

namespace murik::platform {

std::string presetTextOf(std::string_view name) { return windows1252Of(name); }

std::string nameOfPresetText(std::string_view text) { return utf8OfWindows1252(text); }

// Windows-1252 has one byte per character, so every cut lies between characters.
std::string_view presetTextPrefix(std::string_view text, std::size_t maxBytes) { return text.substr(0, maxBytes); }

}  // namespace murik::platform
