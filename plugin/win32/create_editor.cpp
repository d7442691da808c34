#include "editor/u_editor.h"
#include "plugin/a_plugin.h"
#include "plugin/editor_factory.h"

namespace murik {

void createEditor(APlugin& plugin) {
    // the plug-in owns it from here on, through the base's editor pointer
    new uEditor(&plugin, EditorModel{plugin.batch(), plugin.workingImage, plugin.defaultImage()});
}

}  // namespace murik
