/*
 * Forwards scripted presses and drags to the attached frame and keeps the image that stands for
 * the window's content. Before attach and after detach there is no frame, so presses and leaves do
 * nothing and the other drag calls answer kNone.
 */
#include "kit/headless/headless_screen.h"

#include "kit/cframe.h"

namespace murik::kit {

void HeadlessScreen::press(const CPoint& where, int buttons) {
    if (frame_ != nullptr) frame_->deliverPress(where, buttons);
}

DragEffect HeadlessScreen::dragEnter(const std::vector<std::string>& paths, const CPoint& where) {
    return frame_ != nullptr ? frame_->deliverDragEnter(DropData{paths}, where) : DragEffect::kNone;
}

DragEffect HeadlessScreen::dragOver(const CPoint& where) {
    return frame_ != nullptr ? frame_->deliverDragOver(where) : DragEffect::kNone;
}

void HeadlessScreen::dragLeave() {
    if (frame_ != nullptr) frame_->deliverDragLeave();
}

DragEffect HeadlessScreen::drop(const std::vector<std::string>& paths, const CPoint& where) {
    return frame_ != nullptr ? frame_->deliverDrop(DropData{paths}, where) : DragEffect::kNone;
}

void HeadlessScreen::attach(CFrame& frame, const CRect& size) {
    frame_ = &frame;
    shown_.width = size.width();
    shown_.height = size.height();
    // Starts the picture as zero pixels in row order, the layout present writes into; a 4 by 3
    // size gives 12.
    shown_.pixels.assign(static_cast<std::size_t>(size.width()) * size.height(), Pixel{0});
}

void HeadlessScreen::detach() { frame_ = nullptr; }

}  // namespace murik::kit
