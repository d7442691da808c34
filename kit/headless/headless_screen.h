#pragma once
// What a test hands the editor as the host's window when there is no window system: it shows
// what the frame presents, delivers mouse presses and drags to the frame, and scripts the pointer.

#include <string>
#include <vector>

#include "kit/crect.h"
#include "kit/drop_data.h"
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

    // A drag of paths (UTF-8) as the window system would deliver it, at points in frame
    // coordinates; each returns what the drag source would be told (kNone with no window open).
    DragEffect dragEnter(const std::vector<std::string>& paths, const CPoint& where);
    DragEffect dragOver(const CPoint& where);
    void dragLeave();
    DragEffect drop(const std::vector<std::string>& paths, const CPoint& where);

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
