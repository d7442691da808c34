#pragma once
// What a view draws with: the frame's surface and text, clipped to the area being redrawn.

#include "kit/ccolor.h"
#include "kit/crect.h"
#include "kit/font.h"
#include "kit/surface.h"
#include "kit/text_renderer.h"

namespace murik::kit {

class CDrawContext {
public:
    CDrawContext(Surface& surface, TextRenderer& text, const CRect& clip)
        : surface_(surface), text_(text), clip_(clip.intersection(surface.bounds())) {}

    Surface& surface() { return surface_; }
    const CRect& clipRect() const { return clip_; }

    void setFontColor(const CColor& colour) { fontColour_ = colour; }
    void setFont(const FontDescription& font) { font_ = font; }

    // One line in rect, vertically centred, clipped to rect, on a transparent background; left
    // alignment keeps a 1-pixel inset from rect's left edge.
    void drawString(const char* text, const CRect& rect, CHoriTxtAlign align = CHoriTxtAlign::kCenterText);

private:
    Surface& surface_;
    TextRenderer& text_;
    CRect clip_;
    CColor fontColour_ = kBlackCColor;
    FontDescription font_ = kNormalFontSmall;
};

}  // namespace murik::kit
