#pragma once
// The start folder of the source-file dialog, read once from the user's registry.

#include <cstddef>

namespace murik {

inline constexpr std::size_t kPathSize = 256;  // 255 characters and the terminator

// "BankDir" under HKEY_CURRENT_USER\SOFTWARE\TQLM\Brakmoor, or "c:\" when the value is
// missing, empty or longer than 254 characters.
void readBankDirectory(char (&directory)[kPathSize]);

}  // namespace murik
