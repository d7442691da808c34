#pragma once
// A rectangle of the frame that draws itself and may take mouse presses and dropped files.

#include "kit/crect.h"
#include "kit/drop_data.h"
#include "kit/drop_handler.h"
#include "kit/lifetime.h"

namespace murik::kit {

class CDrawContext;
class CFrame;

class CView {
public:
    explicit CView(const CRect& size) : size_(size) {}
    virtual ~CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    const CRect& getViewSize() const { return size_; }

    // A dirty view is redrawn at the frame's next idle.
    bool isDirty() const { return dirty_; }
    void setDirty(bool dirty = true) { dirty_ = dirty; }

    // Draws within the context's clip and leaves the view clean; the base draws nothing.
    virtual void draw(CDrawContext* context);

    // A press at where, in frame coordinates, with MouseButtons bits; the base ignores it.
    // The view may be destroyed before this returns (a listener can close the editor).
    virtual void onMouseDown(CDrawContext* context, const CPoint& where, int buttons);

    // A drag over the view, where in frame coordinates; the frame calls onDragEnter when the
    // pointer reaches the view, onDragOver while it moves over it, and then either onDragLeave
    // or, if the view's last answer was kCopy, onDrop. The base hands each to its drop handler,
    // and without one refuses every drag.
    virtual DragEffect onDragEnter(const DropData& data, const CPoint& where);
    virtual DragEffect onDragOver(const CPoint& where);
    virtual void onDragLeave();
    // The view may be destroyed before this returns, as for a press.
    virtual DragEffect onDrop(const DropData& data, const CPoint& where);

    // Where the base's drag operations go; null (the default) for none. The handler outlives the view.
    void setDropHandler(DropHandler* handler) { dropHandler_ = handler; }

    // The frame the view is placed in, or null.
    CFrame* getFrame() const { return frame_; }
    void setFrame(CFrame* frame) { frame_ = frame; }

    Lifetime::Watch watchLifetime() const { return lifetime_.watch(); }

private:
    CRect size_;
    bool dirty_ = false;
    CFrame* frame_ = nullptr;
    DropHandler* dropHandler_ = nullptr;
    Lifetime lifetime_;
};

}  // namespace murik::kit
