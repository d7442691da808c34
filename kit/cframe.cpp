/*
 * Joins the tree of views to the native window: idle repaints what is dirty, while presses and
 * drags from the window go to the view under the pointer. Painting and presses each build a
 * short-lived CDrawContext over the window's surface; drags go through DragRoute instead.
 */
#include "kit/cframe.h"

#include "kit/cdrawcontext.h"

namespace murik::kit {

CFrame::CFrame(const CRect& size, void* parent, AEffGUIEditor& editor)
    : CViewContainer(CRect::fromSize(0, 0, size.width(), size.height())), editor_(editor) {
    // addView copies this pointer into the views, so it must be set before any are added.
    setFrame(this);
    window_ = createFrameWindow(*this, parent, size);
}

// The views go first: they may still refer to the window while they are destroyed.
CFrame::~CFrame() { removeAll(); }

void CFrame::idle() {
    if (fullRepaintPending_) {
        fullRepaintPending_ = false;
        repaint(getViewSize());
        return;
    }
    for (const auto& view : views()) {
        if (view->isDirty()) repaint(view->getViewSize());
    }
}

void CFrame::repaint(const CRect& area) {
    CDrawContext context(window_->surface(), window_->text(), area);
    drawArea(context);
    // The context has cut area to the surface, so nothing outside it is presented.
    window_->present(context.clipRect());
}

void CFrame::deliverPress(const CPoint& where, int buttons) {
    CView* const view = viewAt(where);
    if (view == nullptr) return;
    CDrawContext context(window_->surface(), window_->text(), getViewSize());
    // Nothing of the frame is used after this call, as the press may destroy it.
    view->onMouseDown(&context, where, buttons);
}

DragEffect CFrame::deliverDragEnter(const DropData& data, const CPoint& where) { return drags_.enter(data, where); }

DragEffect CFrame::deliverDragOver(const CPoint& where) { return drags_.over(where); }

void CFrame::deliverDragLeave() { drags_.leave(); }

DragEffect CFrame::deliverDrop(const DropData& data, const CPoint& where) { return drags_.drop(data, where); }

}  // namespace murik::kit
