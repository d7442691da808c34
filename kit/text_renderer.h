#pragma once
// How a backend puts one line of text onto its surface.

#include <string_view>

#include "kit/ccolor.h"
#include "kit/crect.h"
#include "kit/font.h"

namespace murik::kit {

enum class CHoriTxtAlign { kLeftText, kCenterText, kRightText };

class TextRenderer {
public:
    virtual ~TextRenderer() = default;

    // One line of UTF-8 text (a byte of no valid sequence shows as one character), vertically
    // centred in box and aligned within it, glyphs blended over what is there (no background),
    // every character drawn as itself ("&" included), nothing outside box or clip touched.
    virtual void drawLine(std::string_view text, const CRect& box, const CRect& clip, CHoriTxtAlign align,
                          const FontDescription& font, const CColor& colour) = 0;
};

}  // namespace murik::kit
