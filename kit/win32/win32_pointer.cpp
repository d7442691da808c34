#include "kit/win32/win32_pointer.h"

namespace murik::kit {
namespace {

// A window that never validates itself would keep posting WM_PAINT; this bounds one round.
constexpr int kMostPaintsPerWait = 32;

}  // namespace

// With swapped buttons the user's left button is the physical right one.
bool Win32Pointer::leftButtonDown() {
    const int key = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

CPoint Win32Pointer::position() {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window_, &point);
    return CPoint{point.x, point.y};
}

void Win32Pointer::wait(std::uint32_t milliseconds) {
    MSG message;
    for (int i = 0; i < kMostPaintsPerWait && PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
        DispatchMessageA(&message);
    }
    Sleep(milliseconds);
}

}  // namespace murik::kit
