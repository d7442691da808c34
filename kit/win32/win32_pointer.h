#pragma once
// The real pointer, polled: posted button messages do not change the asynchronous key state, so
// only real input moves a held press.

#include <windows.h>

#include "kit/pointer_input.h"

namespace murik::kit {

class Win32Pointer final : public PointerInput {
public:
    explicit Win32Pointer(HWND window) : window_(window) {}

    bool leftButtonDown() override;
    CPoint position() override;
    // Sleeps, after letting windows waiting for paint repaint.
    void wait(std::uint32_t milliseconds) override;
    std::uint32_t milliseconds() override { return GetTickCount(); }

private:
    HWND window_;
};

}  // namespace murik::kit
