#include "editor/u_editor.h"
#include "host_window.h"
#include "kit/headless/headless_screen.h"
#include "plugin/a_plugin.h"

namespace murik::robustness {

struct HostWindow::State {
    kit::HeadlessScreen screen;
};

HostWindow::HostWindow() : state_(std::make_unique<State>()) {}

HostWindow::~HostWindow() = default;

void* HostWindow::handle() const { return &state_->screen; }

bool HostWindow::holdsEditor() const { return state_->screen.hasWindow(); }

void attachEditor(APlugin& plugin) {
    // the editor attaches itself to the plug-in, which deletes it on effClose
    new uEditor(&plugin, EditorModel{plugin.batch(), plugin.workingImage, plugin.defaultImage()});
}

}  // namespace murik::robustness
