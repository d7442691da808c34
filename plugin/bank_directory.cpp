#include "plugin/bank_directory.h"

#include <string>

#include "convert/name_characters.h"
#include "platform/platform.h"

namespace murik {

FixedText readBankDirectory() {
    // The registry read is limited to 255 characters with the terminator.
    constexpr std::size_t kReadLimit = FixedText::kCapacity;
    std::string folder = platform::current().readUserSetting("SOFTWARE\\TQLM\\Brakmoor", "BankDir", kReadLimit);
    if (folder.empty() || characterCount(folder) >= kReadLimit) folder = "c:\\";
    return FixedText(folder);
}

}  // namespace murik
