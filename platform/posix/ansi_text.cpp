/*
 * Returns a copy of the text, byte for byte.
 */
#include "platform/ansi_text.h"

namespace murik::platform {

std::string ansiCodePageOf(std::string_view utf8) { return std::string(utf8); }

}  // namespace murik::platform
