#include <windows.h>

#include "platform/code_page.h"

namespace murik::platform {
namespace {

bool isAnsiLeadByte(unsigned char byte) { return IsDBCSLeadByteEx(CP_ACP, byte) != 0; }

}  // namespace

// Names are held in the ANSI code page here already, as the file dialogs and the C run-time
// give them, so they go into the preset as they are.
std::string presetTextOf(std::string_view name) { return std::string(name); }

std::string_view presetTextPrefix(std::string_view text, std::size_t maxBytes) {
    return wholeCharacterPrefix(text, maxBytes, isAnsiLeadByte);
}

}  // namespace murik::platform
