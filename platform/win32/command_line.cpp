#include <windows.h>

#include "platform/command_line.h"
#include "platform/utf16_text.h"
#include "platform/windows_command_line.h"

namespace murik::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

// argv would hold the line in the ANSI code page, which loses every character outside it.
std::vector<std::string> commandLineArguments(int, const char* const*) {
    const wchar_t* line = GetCommandLineW();
    return splitWindowsCommandLine(utf8FromUtf16(reinterpret_cast<const char16_t*>(line)));
}

bool programExpandsWildcards() { return true; }

}  // namespace murik::platform
