/*
 * Gives tests a headless screen as the host's window: the handle is the address of a screen this
 * object owns, so it is good only while the object lives, and the place asked for is ignored.
 */
#include "host_window.h"
#include "kit/headless/headless_screen.h"

namespace murik::test {

struct HostWindow::State {
    kit::HeadlessScreen screen;
};

HostWindow::HostWindow(const WindowPlace&) : state_(std::make_unique<State>()) {}

HostWindow::~HostWindow() = default;

void* HostWindow::handle() const { return &state_->screen; }

bool HostWindow::holdsEditor() const { return state_->screen.hasWindow(); }

}  // namespace murik::test
