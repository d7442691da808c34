#include "kit/cview.h"

namespace murik::kit {

void CView::draw(CDrawContext*) { setDirty(false); }

void CView::onMouseDown(CDrawContext*, const CPoint&, int) {}

DragEffect CView::onDragEnter(const DropData& data, const CPoint& where) {
    return dropHandler_ != nullptr ? dropHandler_->dragEnter(data, where) : DragEffect::kNone;
}

DragEffect CView::onDragOver(const CPoint& where) {
    return dropHandler_ != nullptr ? dropHandler_->dragOver(where) : DragEffect::kNone;
}

void CView::onDragLeave() {
    if (dropHandler_ != nullptr) dropHandler_->dragLeave();
}

// Nothing of this view is touched after the handler: it may be gone by then.
DragEffect CView::onDrop(const DropData& data, const CPoint& where) {
    return dropHandler_ != nullptr ? dropHandler_->drop(data, where) : DragEffect::kNone;
}

}  // namespace murik::kit
