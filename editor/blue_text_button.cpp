/*
 * Shows a stored string as white text: setText replaces it and marks the control dirty even when
 * the text is unchanged, and draw paints only the letters, then clears the mark.
 */
#include "editor/blue_text_button.h"

#include "kit/cdrawcontext.h"

namespace murik {

blueTextButton::blueTextButton(const kit::CRect& size, kit::CControlListener* listener, int tag)
    : CControl(size, listener, tag, nullptr) {}

void blueTextButton::setText(const char* text) {
    text_ = text;
    setDirty(true);
}

void blueTextButton::draw(kit::CDrawContext* context) {
    kit::CRect textRect = getViewSize();
    textRect.right -= 1;
    textRect.bottom -= 1;
    context->setFontColor(kit::kWhiteCColor);
    context->setFont(kit::kNormalFontSmall);
    context->drawString(text_.c_str(), textRect, kit::CHoriTxtAlign::kLeftText);
    setDirty(false);
}

}  // namespace murik
