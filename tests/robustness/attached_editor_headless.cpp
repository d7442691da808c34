#include "attached_editor.h"
#include "editor/u_editor.h"
#include "plugin/a_plugin.h"

namespace murik::robustness {

void attachEditor(APlugin& plugin) {
    // the editor attaches itself to the plug-in, which deletes it on effClose
    new uEditor(&plugin, EditorModel{plugin.batch(), plugin.workingImage, plugin.defaultImage()});
}

}  // namespace murik::robustness
