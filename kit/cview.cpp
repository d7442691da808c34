#include "kit/cview.h"

namespace murik::kit {

void CView::draw(CDrawContext*) { setDirty(false); }

void CView::onMouseDown(CDrawContext*, const CPoint&, int) {}

}  // namespace murik::kit
