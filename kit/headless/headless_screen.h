#pragma once
// What a test hands the editor as the host's window when there is no window system: it shows
// what the frame presents, delivers mouse presses to the frame, and scripts the pointer.

#include "kit/crect.h"
#include "kit/headless/scripted_pointer.h"
#include "kit/image.h"

namespace murik::kit {

class CFrame;

class HeadlessScreen {
public:
    ScriptedPointer& pointer() { return pointer_; }

    // The frame window now open on this screen, if any.
    bool hasWindow() const { return frame_ != nullptr; }
    // What the window shows: the frame's size, each pixel as last presented.
    const Image& shown() const { return shown_; }

    // A mouse press at where (frame coordinates) as the window system would deliver it.
    void press(const CPoint& where, int buttons);

    // For the headless window.
    void attach(CFrame& frame, const CRect& size);
    void detach();
    Image& shownPixels() { return shown_; }

private:
    ScriptedPointer pointer_;
    CFrame* frame_ = nullptr;
    Image shown_;
};

}  // namespace murik::kit
