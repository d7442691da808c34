#include "editor/help_document.h"

#include <fstream>
#include <string>

#include "platform/platform.h"

namespace murik {
namespace {
constexpr std::size_t kSettingLimit = 255;  // bytes, terminator included
}

void openHelpDocument() {
    platform::Platform& system = platform::current();
    const std::string path = system.readUserSetting("SOFTWARE\\TQLM\\BrakmoorConverter", "Help", kSettingLimit);
    if (path.empty() || !std::ifstream(path).is_open()) return;
    system.shellOpen(path);
}

}  // namespace murik
