/*
 * Reads a path from the user's settings on each call and passes it to the shell once a temporary
 * ReadFile, gone by then, has opened it.
 */
#include "editor/help_document.h"

#include <string>

#include "platform/files.h"
#include "platform/platform.h"

namespace murik {
namespace {
constexpr std::size_t kSettingLimit = 255;  // bytes, terminator included
}

void openHelpDocument() {
    platform::Platform& system = platform::current();
    const std::string path = system.readUserSetting("SOFTWARE\\TQLM\\BrakmoorConverter", "Help", kSettingLimit);
    if (path.empty() || !platform::ReadFile(path).isOpen()) return;
    system.shellOpen(path);
}

}  // namespace murik
