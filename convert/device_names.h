#pragma once
// Windows opens a device, not a file, for the names CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to
// LPT9, in any case, even with an extension or spaces after them ("con.fxp", "Nul .old.fxp").
// Presets are made on one system and copied to another, so no system writes such a name.

#include <string>
#include <string_view>

namespace murik {

// The name with a "_" right after a device name that starts it ("CON" gives "CON_", "aux.old"
// gives "aux_.old"); any other name as it is.
std::string avoidingDeviceName(std::string_view name);

}  // namespace murik
