/*
 * Keeps a control's value within 0 to 1 and lets its listener take presses made with a modifier
 * key.
 */
#include "kit/ccontrol.h"

#include <algorithm>

#include "kit/mouse_buttons.h"

namespace murik::kit {

CControl::CControl(const CRect& size, CControlListener* listener, int tag, std::shared_ptr<CBitmap> background)
    : CView(size), listener_(listener), tag_(tag), background_(std::move(background)) {}

void CControl::setValue(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

bool CControl::modifierClickTaken(CDrawContext* context, int buttons) {
    // Evaluated left to right, so a plain press or a null listener gives false without a call.
    return (buttons & kModifierKeys) != 0 && listener_ != nullptr &&
           listener_->controlModifierClicked(context, this, buttons);
}

}  // namespace murik::kit
