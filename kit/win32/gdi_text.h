#pragma once
// UTF-8 text drawn by GDI's wide functions into the DIB surface's memory DC.

#include <windows.h>

#include <string>

#include "kit/text_renderer.h"

namespace murik::kit {

class GdiText final : public TextRenderer {
public:
    explicit GdiText(HDC dc) : dc_(dc) {}
    ~GdiText() override;
    GdiText(const GdiText&) = delete;
    GdiText& operator=(const GdiText&) = delete;

    void drawLine(std::string_view text, const CRect& box, const CRect& clip, CHoriTxtAlign align,
                  const FontDescription& font, const CColor& colour) override;

private:
    // The font made for description, kept until another one is asked for; null if GDI refuses.
    HFONT fontFor(const FontDescription& description);

    HDC dc_;
    HFONT font_ = nullptr;
    std::string madeFace_;  // what font_ was made from
    int madeHeight_ = 0;
    int madeWeight_ = 0;
};

}  // namespace murik::kit
