#pragma once
// Who hears a control's changes.

namespace murik::kit {

class CControl;
class CDrawContext;

class CControlListener {
public:
    virtual ~CControlListener() = default;

    // The control reports its value; context is the drawing context of the press.
    virtual void valueChanged(CDrawContext* context, CControl* control) = 0;

    // A press with a modifier key held (MouseButtons bits). True when the listener took it, so
    // the control does nothing more; by default it is not taken and the press goes on as a plain one.
    virtual bool controlModifierClicked(CDrawContext*, CControl*, int /*buttons*/) { return false; }
};

}  // namespace murik::kit
