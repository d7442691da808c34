/*
 * Shows a real popup window as the host's and finds the editor by looking for a child window of
 * the frame class. The window handle is null once the window is destroyed, which lets a test
 * destroy it early and the destructor call the same method again.
 */
#include "host_window.h"

namespace murik::test {
namespace {

constexpr const char* kHostClass = "MurikTestHost";
constexpr const char* kFrameClass = "MurikREConverterFrame";

}  // namespace

struct HostWindow::State {
    HWND window = nullptr;
};

HostWindow::HostWindow(const WindowPlace& place) : state_(std::make_unique<State>()) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kHostClass;
    RegisterClassExA(&windowClass);  // a later window finds it registered
    state_->window = CreateWindowExA(0, kHostClass, "host", WS_POPUP | WS_VISIBLE, place.left, place.top, place.width,
                                     place.height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HostWindow::~HostWindow() { destroy(); }

void* HostWindow::handle() const { return state_->window; }

bool HostWindow::holdsEditor() const { return frame() != nullptr; }

HWND HostWindow::frame() const {
    // With a null parent FindWindowExA would search the desktop's top-level windows, so a
    // destroyed host answers null without asking.
    return state_->window != nullptr ? FindWindowExA(state_->window, nullptr, kFrameClass, nullptr) : nullptr;
}

void HostWindow::destroy() {
    // Windows destroys the child windows along with it, an editor frame still open included.
    if (state_->window != nullptr) DestroyWindow(state_->window);
    state_->window = nullptr;
}

}  // namespace murik::test
