#pragma once
// An editor for a plug-in that has none of its own, one body per window system.

namespace murik {
class APlugin;
}

namespace murik::robustness {

// Gives a plug-in without an editor the one it would have with a window backend; the plug-in
// owns it from then on.
void attachEditor(APlugin& plugin);

}  // namespace murik::robustness
