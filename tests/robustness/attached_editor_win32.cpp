#include "attached_editor.h"

namespace murik::robustness {

// The Windows plug-in makes its own editor.
void attachEditor(APlugin&) {}

}  // namespace murik::robustness
