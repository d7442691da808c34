#pragma once
// Follows one drag across a container's views: every event goes to the topmost view under the
// pointer, or to the container itself where no view lies; the view the pointer leaves hears
// onDragLeave, the one it reaches onDragEnter first.
// A drag that carries no path is refused without asking any view.

#include <optional>

#include "kit/cview.h"
#include "kit/drop_data.h"
#include "kit/lifetime.h"

namespace murik::kit {

class CViewContainer;

class DragRoute {
public:
    explicit DragRoute(CViewContainer& views) : views_(views) {}

    // where is in the container's coordinates; each answer is that of the view under it.
    DragEffect enter(const DropData& data, const CPoint& where);
    DragEffect over(const CPoint& where);
    void leave();
    // Ends the drag. The view under where gets it only if its last answer was kCopy (else it
    // hears onDragLeave); it, and the container with it, may be destroyed before this returns.
    DragEffect drop(const DropData& data, const CPoint& where);

private:
    // The view the drag is over, if it is still there.
    CView* current() const;
    // The topmost view under where, or the container.
    CView* under(const CPoint& where) const;
    // Leaves the current view and enters under, which may be null.
    void moveTo(CView* under, const CPoint& where);
    void end();

    CViewContainer& views_;
    DropData data_;
    CView* view_ = nullptr;
    std::optional<Lifetime::Watch> viewLife_;  // a view removed during the drag hears nothing more
    DragEffect answer_ = DragEffect::kNone;     // the current view's last answer
};

}  // namespace murik::kit
