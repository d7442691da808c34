#pragma once
// A view that holds other views over a background image and draws them in the order placed.

#include <memory>
#include <vector>

#include "kit/cbitmap.h"
#include "kit/cview.h"

namespace murik::kit {

class CViewContainer : public CView {
public:
    explicit CViewContainer(const CRect& size) : CView(size) {}

    // Drawn at 0, 0 under every view; null for none.
    void setBackground(std::shared_ptr<CBitmap> background) { background_ = std::move(background); }

    // The container keeps the view, marks it dirty and returns it.
    CView* addView(std::unique_ptr<CView> view);
    void removeAll() { views_.clear(); }

    // Repaints the context's clip: the background first, then every view meeting it, each left clean.
    void drawArea(CDrawContext& context);

    // The topmost view under where, or null.
    CView* viewAt(const CPoint& where) const;

protected:
    const std::vector<std::unique_ptr<CView>>& views() const { return views_; }

private:
    std::shared_ptr<CBitmap> background_;
    std::vector<std::unique_ptr<CView>> views_;
};

}  // namespace murik::kit
