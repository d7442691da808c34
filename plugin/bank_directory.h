#pragma once
// The start folder of the source-file dialog, read once from the user's registry.

#include "plugin_batch/fixed_text.h"

namespace murik {

// "BankDir" under HKEY_CURRENT_USER\SOFTWARE\TQLM\Brakmoor, or "c:\" when the value is
// missing, empty or does not fit in 255 bytes with its terminator.
FixedText readBankDirectory();

}  // namespace murik
