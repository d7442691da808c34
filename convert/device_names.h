#pragma once
// Windows opens a device, not a file, for the names CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0 to
// COM9 and LPT0 to LPT9, also with a superscript digit (COM¹ to COM³, LPT¹ to LPT³), in any case,
// even with an extension or spaces after them ("con.fxp", "Nul .old.fxp"). Which of them a given
// Windows reserves varies with its version; a "_" costs nothing, so every one is avoided.
// Presets are made on one system and copied to another, so no system writes such a name.

#include <string>
#include <string_view>

namespace murik {

// The name with a "_" right after a device name that starts it ("CON" gives "CON_", "aux.old"
// gives "aux_.old"); any other name as it is.
std::string avoidingDeviceName(std::string_view name);

}  // namespace murik
