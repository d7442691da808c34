#pragma once
// A view with a value from 0 to 1, a tag and a listener to report to.

#include <memory>

#include "kit/cbitmap.h"
#include "kit/ccontrol_listener.h"
#include "kit/cview.h"

namespace murik::kit {

class CControl : public CView {
public:
    // The value starts at 0. background may be null.
    CControl(const CRect& size, CControlListener* listener, int tag, std::shared_ptr<CBitmap> background);

    float getValue() const { return value_; }
    // Clamped to 0..1.
    void setValue(float value);
    int getTag() const { return tag_; }
    CControlListener* getListener() const { return listener_; }

protected:
    const CBitmap* getBackground() const { return background_.get(); }
    // Offers a press with a modifier key to the listener; true when the listener took it.
    bool modifierClickTaken(CDrawContext* context, int buttons);

private:
    CControlListener* listener_;
    int tag_;
    std::shared_ptr<CBitmap> background_;
    float value_ = 0.0f;
};

}  // namespace murik::kit
