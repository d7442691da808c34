#pragma once
// A push button: reports 1 while held with the pointer over it and 0 on release, showing the
// upper of its two stacked images at value 0 and the lower one otherwise.

#include "kit/ccontrol.h"

namespace murik::kit {

class CKickButton : public CControl {
public:
    // One image is as high as size; offset is where the upper image starts in background.
    CKickButton(const CRect& size, CControlListener* listener, int tag, std::shared_ptr<CBitmap> background,
                const CPoint& offset = CPoint{});

    void draw(CDrawContext* context) override;
    // A left press runs the press loop; other buttons do nothing.
    void onMouseDown(CDrawContext* context, const CPoint& where, int buttons) override;
    // Called by the listener during the press at hand, whose action goes on long after the
    // press (and may be stopped by pressing again): the button shows its released image at the
    // next redraw, and that press reports nothing more until its release reports 0.
    void endPress();

private:
    void trackPress(CDrawContext* context, CFrame& frame);
    // Sets the value, shows it and reports it; false when the report destroyed this button.
    bool show(float value, CDrawContext* context, CFrame& frame);

    CPoint offset_;
    // Presses are numbered, as one may begin inside another's report; endPress ends the latest.
    unsigned presses_ = 0;
    unsigned endedPress_ = 0;
};

}  // namespace murik::kit
