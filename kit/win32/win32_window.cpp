#include <windowsx.h>

#include "kit/cframe.h"
#include "kit/frame_window.h"
#include "kit/mouse_buttons.h"
#include "kit/win32/dib_surface.h"
#include "kit/win32/frame_drop_target.h"
#include "kit/win32/gdi_text.h"
#include "kit/win32/kit_module.h"
#include "kit/win32/win32_pointer.h"
#include "kit/win32/window_class.h"

namespace murik::kit {
namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

int pressButtons(int button, WPARAM keys) {
    int buttons = button;
    if ((keys & MK_SHIFT) != 0) buttons |= kShift;
    if ((keys & MK_CONTROL) != 0) buttons |= kControl;
    if (GetKeyState(VK_MENU) < 0) buttons |= kAlt;
    return buttons;
}

// A child window of the host's window. Everything here belongs to this one window, so any
// number of editors can be open at once.
class Win32Window final : public FrameWindow {
public:
    Win32Window(CFrame& frame, HWND parent, const CRect& size)
        : frame_(frame),
          classUse_(windowProcedure),
          dib_(size.width(), size.height()),
          text_(dib_.dc()),
          window_(CreateWindowExA(0, kFrameWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, size.left,
                                  size.top, size.width(), size.height(), parent, nullptr, kitModule(), this)),
          pointer_(window_),
          dropTarget_(new FrameDropTarget(frame, window_)) {
        dropRegistered_ = window_ != nullptr && RegisterDragDrop(window_, dropTarget_) == S_OK;
    }

    ~Win32Window() override {
        revokeDrops();
        if (window_ != nullptr) {
            SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
            DestroyWindow(window_);
        }
        dropTarget_->detach();
        dropTarget_->Release();
    }

    Surface& surface() override { return dib_.surface(); }
    TextRenderer& text() override { return text_; }
    PointerInput& pointer() override { return pointer_; }

    void present(const CRect& area) override {
        if (window_ == nullptr || area.isEmpty()) return;
        const HDC dc = GetDC(window_);
        BitBlt(dc, area.left, area.top, area.width(), area.height(), dib_.dc(), area.left, area.top, SRCCOPY);
        ReleaseDC(window_, dc);
    }

    // window is passed in: messages arrive while CreateWindowExA runs, before window_ is stored.
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            paint(window);
            return 0;
        case WM_LBUTTONDOWN:
            return press(kLButton, wParam, lParam);
        case WM_MBUTTONDOWN:
            return press(kMButton, wParam, lParam);
        case WM_RBUTTONDOWN:
            return press(kRButton, wParam, lParam);
        case WM_DESTROY:
            // A host may destroy its window before it closes the editor; later the window
            // would be gone and its registration, holding the drop target, left behind.
            revokeDrops();
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_NCDESTROY:
            window_ = nullptr;  // nothing left to show in or to destroy
            return DefWindowProcA(window, message, wParam, lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
        }
    }

private:
    void revokeDrops() {
        if (dropRegistered_) RevokeDragDrop(window_);
        dropRegistered_ = false;
    }

    void paint(HWND window) {
        frame_.idle();
        PAINTSTRUCT request;
        const HDC dc = BeginPaint(window, &request);
        const RECT& r = request.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, dib_.dc(), r.left, r.top, SRCCOPY);
        EndPaint(window, &request);
    }

    // The press may close the editor and destroy this object: nothing is touched after it.
    LRESULT press(int button, WPARAM wParam, LPARAM lParam) {
        frame_.deliverPress(CPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, pressButtons(button, wParam));
        return 0;
    }

    CFrame& frame_;
    bool dropRegistered_ = false;  // before the window, whose creation may already end in WM_DESTROY
    WindowClassUse classUse_;
    DibSurface dib_;
    GdiText text_;
    HWND window_;
    Win32Pointer pointer_;
    FrameDropTarget* dropTarget_;
};

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* const owner = reinterpret_cast<Win32Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (owner == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    // A press runs whole conversions; nothing they throw may unwind through the window system.
    try {
        return owner->handle(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

}  // namespace

// parent is the host's HWND.
std::unique_ptr<FrameWindow> createFrameWindow(CFrame& frame, void* parent, const CRect& size) {
    return std::make_unique<Win32Window>(frame, static_cast<HWND>(parent), size);
}

}  // namespace murik::kit
