#pragma once
// A passive one-line text display: white small text over whatever the frame paints beneath it.

#include "kit/ccontrol.h"
#include "plugin_batch/fixed_text.h"

namespace murik {

class blueTextButton final : public kit::CControl {
public:
    // The text starts empty. No background image: the frame's background shows through.
    blueTextButton(const kit::CRect& size, kit::CControlListener* listener, int tag);

    // Keeps the first 255 characters, clears the rest of the field and marks the display dirty.
    void setText(const char* text);
    const char* getText() const { return text_.c_str(); }

    // Within the rectangle less its right and bottom pixel: vertically centred, 1 pixel in from
    // the left, clipped, no "&" prefix; then clean.
    void draw(kit::CDrawContext* context) override;

private:
    FixedText text_;
};

}  // namespace murik
