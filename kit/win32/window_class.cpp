#include "kit/win32/window_class.h"

#include "kit/win32/kit_module.h"

namespace murik::kit {
namespace {
int users = 0;  // frame windows of this module; they all live on the host's user-interface thread
}

// No CS_DBLCLKS: a quick second click must reach a button as a second press.
WindowClassUse::WindowClassUse(WNDPROC procedure) {
    if (users++ > 0) return;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = kitModule();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kFrameWindowClass;
    RegisterClassExA(&windowClass);
}

WindowClassUse::~WindowClassUse() {
    if (--users == 0) UnregisterClassA(kFrameWindowClass, kitModule());
}

}  // namespace murik::kit
