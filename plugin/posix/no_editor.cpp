#include "plugin/editor_factory.h"

namespace murik {

// There is no window backend here, so hosts see a plug-in without an editor.
void createEditor(APlugin&) {}

}  // namespace murik
