#include "plugin/bank_directory.h"

#include <cstring>
#include <string>

#include "platform/platform.h"

namespace murik {

void readBankDirectory(char (&directory)[kPathSize]) {
    // The registry read is limited to 255 bytes with the terminator.
    constexpr std::size_t kReadLimit = kPathSize - 1;
    std::string folder = platform::current().readUserSetting("SOFTWARE\\TQLM\\Brakmoor", "BankDir", kReadLimit);
    if (folder.empty() || folder.size() >= kReadLimit) folder = "c:\\";
    std::memcpy(directory, folder.c_str(), folder.size() + 1);
}

}  // namespace murik
