/*
 * Turns a drag's events into enter, over, leave and drop calls on one view at a time. The steps
 * share the drag's data, the current view with its lifetime watch, and that view's last answer;
 * empty data means no drag is under way.
 */
#include "kit/drag_route.h"

#include <utility>

#include "kit/cviewcontainer.h"

namespace murik::kit {

DragEffect DragRoute::enter(const DropData& data, const CPoint& where) {
    // Closes a drag still open, so its view hears onDragLeave before the new data replaces the
    // old.
    leave();
    data_ = data;
    if (data_.empty()) return DragEffect::kNone;
    moveTo(under(where), where);
    return answer_;
}

DragEffect DragRoute::over(const CPoint& where) {
    if (data_.empty()) return DragEffect::kNone;
    CView* const view = under(where);
    // under never gives null, so a match proves the current view is alive. If it was destroyed,
    // current is null and the view now under the pointer is entered afresh.
    if (view == current()) {
        answer_ = view->onDragOver(where);
    } else {
        moveTo(view, where);
    }
    return answer_;
}

void DragRoute::leave() {
    if (CView* const was = current()) was->onDragLeave();
    end();
}

DragEffect DragRoute::drop(const DropData& data, const CPoint& where) {
    if (data.empty()) {
        leave();
        return DragEffect::kNone;
    }
    data_ = data;
    CView* const view = under(where);
    // Entering first makes answer_ below the answer of the view that would get the drop.
    if (view != current()) moveTo(view, where);
    CView* const target = current();
    if (target == nullptr || answer_ != DragEffect::kCopy) {
        leave();
        return DragEffect::kNone;
    }
    // The drop may close the editor: this route is done with before the view is called.
    const DropData dropped = std::move(data_);
    end();
    return target->onDrop(dropped, where);
}

CView* DragRoute::under(const CPoint& where) const {
    CView* const view = views_.viewAt(where);
    return view != nullptr ? view : &views_;
}

CView* DragRoute::current() const { return viewLife_.has_value() && viewLife_->alive() ? view_ : nullptr; }

void DragRoute::moveTo(CView* under, const CPoint& where) {
    if (CView* const was = current()) was->onDragLeave();
    view_ = under;
    answer_ = DragEffect::kNone;
    if (under == nullptr) {
        viewLife_.reset();
        return;
    }
    viewLife_ = under->watchLifetime();
    answer_ = under->onDragEnter(data_, where);
}

void DragRoute::end() {
    data_ = DropData{};
    view_ = nullptr;
    viewLife_.reset();
    answer_ = DragEffect::kNone;
}

}  // namespace murik::kit
