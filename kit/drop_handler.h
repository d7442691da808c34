#pragma once
// What a view hands drags to when its class leaves them to its owner: several views can share
// one handler, as an editor's buttons and background take the same drops.

#include "kit/crect.h"
#include "kit/drop_data.h"

namespace murik::kit {

class DropHandler {
public:
    virtual ~DropHandler() = default;

    // As CView's drag operations, where in frame coordinates.
    virtual DragEffect dragEnter(const DropData& data, const CPoint& where) = 0;
    virtual DragEffect dragOver(const CPoint& where) = 0;
    virtual void dragLeave() = 0;
    // The view that handed the drop on may be destroyed before this returns.
    virtual DragEffect drop(const DropData& data, const CPoint& where) = 0;
};

}  // namespace murik::kit
