#pragma once
// Text for the headless surface through FreeType, in a metric-compatible stand-in for Arial.

#include <memory>
#include <string>
#include <string_view>

#include "kit/surface.h"
#include "kit/text_renderer.h"

namespace murik::kit {

class FreeTypeText final : public TextRenderer {
public:
    // Throws std::runtime_error when the font file cannot be loaded.
    FreeTypeText(Surface& surface, const std::string& fontFile);
    ~FreeTypeText() override;
    FreeTypeText(const FreeTypeText&) = delete;
    FreeTypeText& operator=(const FreeTypeText&) = delete;

    void drawLine(std::string_view text, const CRect& box, const CRect& clip, CHoriTxtAlign align,
                  const FontDescription& font, const CColor& colour) override;

private:
    struct Library;

    void selectSize(int pixelHeight);
    int lineWidth(std::u32string_view text);
    // Draws one glyph with its origin at penX on baseline; returns its advance.
    int drawGlyph(char32_t character, int penX, int baseline, const CRect& area, Pixel colour);

    Surface& surface_;
    std::unique_ptr<Library> library_;
};

}  // namespace murik::kit
