#pragma once
// The editor's window: holds the views, redraws the dirty ones off-screen and shows them.

#include <memory>

#include "kit/cviewcontainer.h"
#include "kit/drag_route.h"
#include "kit/frame_window.h"

namespace murik::kit {

class AEffGUIEditor;

class CFrame : public CViewContainer {
public:
    // A visible child window of parent (the host's native window) of size's extent.
    CFrame(const CRect& size, void* parent, AEffGUIEditor& editor);
    ~CFrame() override;

    AEffGUIEditor& getEditor() const { return editor_; }
    PointerInput& pointer() { return window_->pointer(); }

    // Repaints each dirty view's rectangle (everything, the first time) and shows it.
    void idle();

    // A press delivered by the window; the frame may be destroyed before this returns.
    void deliverPress(const CPoint& where, int buttons);

    // A drag delivered by the window, where in frame coordinates, handed to the view under the
    // pointer (see DragRoute). The frame may be destroyed before deliverDrop returns.
    DragEffect deliverDragEnter(const DropData& data, const CPoint& where);
    DragEffect deliverDragOver(const CPoint& where);
    void deliverDragLeave();
    DragEffect deliverDrop(const DropData& data, const CPoint& where);

private:
    void repaint(const CRect& area);

    AEffGUIEditor& editor_;
    std::unique_ptr<FrameWindow> window_;
    DragRoute drags_{*this};
    bool fullRepaintPending_ = true;
};

}  // namespace murik::kit
