/*
 * Draws single lines of text through GDI into a memory DC, caching one font between calls.
 * drawLine obtains the font, sets clipping and colours within a saved DC state, draws, restores
 * that state and flushes GDI. The restore also deselects the font, which lets fontFor and the
 * destructor delete it later.
 */
#include "kit/win32/gdi_text.h"

#include "platform/win32/wide_text.h"

namespace murik::kit {
namespace {

UINT alignment(CHoriTxtAlign align) {
    switch (align) {
    case CHoriTxtAlign::kLeftText:
        return DT_LEFT;
    case CHoriTxtAlign::kRightText:
        return DT_RIGHT;
    case CHoriTxtAlign::kCenterText:
        break;
    }
    return DT_CENTER;
}

}  // namespace

GdiText::~GdiText() {
    if (font_ != nullptr) DeleteObject(font_);
}

// A negative height asks for the character height, internal leading excluded.
HFONT GdiText::fontFor(const FontDescription& description) {
    // After a failed creation font_ is null, so the next call tries again even for the same
    // description.
    if (font_ != nullptr && description.face == madeFace_ && description.height == madeHeight_ &&
        description.weight == madeWeight_) {
        return font_;
    }
    if (font_ != nullptr) DeleteObject(font_);
    madeFace_ = description.face;
    madeHeight_ = description.height;
    madeWeight_ = description.weight;
    font_ = CreateFontW(-madeHeight_, 0, 0, 0, madeWeight_, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                        platform::shownWideOf(madeFace_).c_str());
    return font_;
}

void GdiText::drawLine(std::string_view text, const CRect& box, const CRect& clip, CHoriTxtAlign align,
                       const FontDescription& font, const CColor& colour) {
    const HFONT handle = fontFor(font);
    if (handle == nullptr || text.empty()) return;
    const int saved = SaveDC(dc_);
    // This limits drawing to clip; DrawTextW itself clips to area because DT_NOCLIP is not passed,
    // so glyphs stay inside both.
    IntersectClipRect(dc_, clip.left, clip.top, clip.right, clip.bottom);
    SelectObject(dc_, handle);
    SetTextColor(dc_, RGB(colour.red, colour.green, colour.blue));
    SetBkMode(dc_, TRANSPARENT);
    RECT area{box.left, box.top, box.right, box.bottom};
    const std::wstring wide = platform::shownWideOf(text);
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand from
    // turning into an underline.
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &area,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | alignment(align));
    RestoreDC(dc_, saved);
    GdiFlush();  // the kit writes the same pixels directly next
}

}  // namespace murik::kit
