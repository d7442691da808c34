/*
 * Keeps views in the order added, which is also their stacking order: painting runs forward and
 * hit testing backward, so where views overlap the one drawn last gets the press.
 */
#include "kit/cviewcontainer.h"

#include <utility>

#include "kit/cdrawcontext.h"

namespace murik::kit {

CView* CViewContainer::addView(std::unique_ptr<CView> view) {
    // The frame is copied now; a later setFrame on the container does not reach its views.
    view->setFrame(getFrame());
    view->setDirty(true);
    views_.push_back(std::move(view));
    return views_.back().get();
}

void CViewContainer::drawArea(CDrawContext& context) {
    if (background_ != nullptr) {
        background_->draw(&context, CRect::fromSize(0, 0, background_->getWidth(), background_->getHeight()));
    }
    for (const auto& view : views_) {
        if (view->getViewSize().intersects(context.clipRect())) view->draw(&context);
    }
}

CView* CViewContainer::viewAt(const CPoint& where) const {
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        if ((*it)->getViewSize().contains(where)) return it->get();
    }
    return nullptr;
}

}  // namespace murik::kit
