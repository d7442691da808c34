#pragma once
// The help action: the document the user's "Help" setting names, opened by the shell.

namespace murik {

// Does nothing when the setting is missing or empty, or names a file that cannot be read.
void openHelpDocument();

}  // namespace murik
