#pragma once
// Texts inside a preset are read by the synthesizer on Windows, in the ANSI code page; names
// reach us as UTF-8. These give the form the synthesizer reads, so that a preset does not depend
// on the system that made it.

#include <cstddef>
#include <string>
#include <string_view>

namespace murik::platform {

// The name in the code page of presets: on Windows the system's ANSI code page, elsewhere
// Windows-1252, which a Western Windows uses.
std::string presetTextOf(std::string_view name);

// The longest start of `text` (in the code page of presets) of at most maxBytes bytes that does
// not end inside a character of a double-byte code page.
std::string_view presetTextPrefix(std::string_view text, std::size_t maxBytes);

// The name a preset's text stands for, as UTF-8: the way back from presetTextOf, so that two
// presets' names can be compared by the case rule of names.
std::string nameOfPresetText(std::string_view text);

// The rules behind those three, the same on every system so that every system's tests run them.

// A character outside Windows-1252 becomes '?'; a byte that is not part of valid UTF-8 is taken
// as the Windows-1252 character of that byte, so it stays as it is.
std::string windows1252Of(std::string_view utf8);

// Each byte as the Windows-1252 character it stands for, in UTF-8.
std::string utf8OfWindows1252(std::string_view text);

// Walks from the start, a lead byte and the byte after it being one character.
using LeadBytePredicate = bool (*)(unsigned char byte);
std::string_view wholeCharacterPrefix(std::string_view text, std::size_t maxBytes, LeadBytePredicate isLeadByte);

}  // namespace murik::platform
