#include "kit/cview.h"

namespace murik::kit {

void CView::draw(CDrawContext*) { setDirty(false); }

void CView::onMouseDown(CDrawContext*, const CPoint&, int) {}

DragEffect CView::onDragEnter(const DropData&, const CPoint&) { return DragEffect::kNone; }

DragEffect CView::onDragOver(const CPoint&) { return DragEffect::kNone; }

void CView::onDragLeave() {}

DragEffect CView::onDrop(const DropData&, const CPoint&) { return DragEffect::kNone; }

}  // namespace murik::kit
