#pragma once
// What the texts inside a preset hold: names and folders in the ANSI code page.

#include <string>
#include <string_view>

namespace murik::platform {

// The ANSI code page form of a UTF-8 text. Windows: the system's ANSI code page, '?' for every
// character it lacks. Elsewhere the text is kept as it is.
std::string ansiCodePageOf(std::string_view utf8);

}  // namespace murik::platform
