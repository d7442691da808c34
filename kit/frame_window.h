#pragma once
// The window system's side of a frame: a child window of the host's window with an off-screen
// surface of the frame's size. One body per window system, chosen by the build.

#include <memory>

#include "kit/crect.h"
#include "kit/pointer_input.h"
#include "kit/surface.h"
#include "kit/text_renderer.h"

namespace murik::kit {

class CFrame;

class FrameWindow {
public:
    virtual ~FrameWindow() = default;

    virtual Surface& surface() = 0;
    virtual TextRenderer& text() = 0;
    virtual PointerInput& pointer() = 0;
    // Copies area of the surface to the window.
    virtual void present(const CRect& area) = 0;
};

// A visible window of size inside parent (the host's native window) that sends its mouse
// presses and paint requests to frame.
std::unique_ptr<FrameWindow> createFrameWindow(CFrame& frame, void* parent, const CRect& size);

}  // namespace murik::kit
