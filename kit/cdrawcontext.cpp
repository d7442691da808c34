/*
 * Draws one line of text in the context's current font and colour.
 */
#include "kit/cdrawcontext.h"

namespace murik::kit {

void CDrawContext::drawString(const char* text, const CRect& rect, CHoriTxtAlign align) {
    CRect box = rect;
    if (align == CHoriTxtAlign::kLeftText) box.left += 1;
    // Only the layout box is inset; the clip still comes from the full rect.
    text_.drawLine(text, box, rect.intersection(clip_), align, font_, fontColour_);
}

}  // namespace murik::kit
