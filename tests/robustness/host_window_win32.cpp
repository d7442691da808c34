/*
 * Gives the tests a real Win32 parent: constructing the object opens a visible top-level window,
 * destroying it takes that window down, and an editor counts as open for as long as the window has
 * a child.
 */
#include <windows.h>

#include "host_window.h"

namespace murik::robustness {

struct HostWindow::State {
    HWND window = nullptr;
};

HostWindow::HostWindow() : state_(std::make_unique<State>()) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MurikRobustnessHost";
    RegisterClassExA(&windowClass);  // a later window finds it registered
    // A popup has no frame, so its client area is the full 600 by 400 pixels.
    state_->window = CreateWindowExA(0, "MurikRobustnessHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HostWindow::~HostWindow() { DestroyWindow(state_->window); }

void* HostWindow::handle() const { return state_->window; }

bool HostWindow::holdsEditor() const { return GetWindow(state_->window, GW_CHILD) != nullptr; }

// The Windows plug-in makes its own editor.
void attachEditor(APlugin&) {}

}  // namespace murik::robustness
