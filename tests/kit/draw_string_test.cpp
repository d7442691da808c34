/*
 * Draws short texts through CDrawContext onto an in-memory surface of one flat colour and judges
 * the result by the pixels that changed. Canvas owns the pixels, hands the surface and the
 * FreeType text to a new context for each draw, then scans the whole surface for ink. The tests
 * hold the ink's box and pixel count against ranges, or compare whole surfaces when two texts must
 * look alike or differ. Ink adds up over draws on one canvas, so each measured text gets a Canvas
 * of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/cdrawcontext.h"
#include "kit/headless/freetype_text.h"

namespace murik::kit {
namespace {

// A grey, with red, green and blue all 0x19: white blended over it stays grey, which the
// background test checks pixel by pixel.
constexpr Pixel kBar = 0xFF191919;
constexpr int kWidth = 300;
constexpr int kHeight = 40;

struct Ink {
    CRect box;  // smallest rectangle holding every changed pixel; empty when none changed
    int pixels = 0;
};

// A 300 x 40 surface of the dark bar's colour, drawn on through the headless text.
class Canvas {
public:
    Canvas()
        : pixels_(kWidth * kHeight, kBar),
          surface_(pixels_.data(), kWidth, kHeight),
          text_(surface_, MURIK_HEADLESS_FONT) {}

    Ink draw(const std::string& text, const CRect& rect, CHoriTxtAlign align, CRect clip = {0, 0, kWidth, kHeight}) {
        CDrawContext context(surface_, text_, clip);
        context.setFontColor(kWhiteCColor);
        context.setFont(kNormalFontSmall);
        context.drawString(text.c_str(), rect, align);
        return ink();
    }

    Pixel at(int x, int y) const { return surface_.at(x, y); }
    const std::vector<Pixel>& pixels() const { return pixels_; }

private:
    Ink ink() const {
        // The box starts inside out, so the first changed pixel sets all four sides: one at 21,9
        // gives 21, 9, 22, 10. With no change it stays 300, 40, 0, 0, and pixels is 0.
        Ink found{{kWidth, kHeight, 0, 0}, 0};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (surface_.at(x, y) == kBar) continue;
                ++found.pixels;
                found.box = {std::min(found.box.left, x), std::min(found.box.top, y), std::max(found.box.right, x + 1),
                             std::max(found.box.bottom, y + 1)};
            }
        }
        return found;
    }

    // Members are built in this order: surface_ takes the address of the storage of pixels_, and
    // text_ takes surface_, so neither may move above what it uses.
    std::vector<Pixel> pixels_;
    Surface surface_;
    FreeTypeText text_;
};

constexpr CRect kRect{20, 8, 220, 32};  // 24 high, like the editor's displays

struct AlignCase {
    CHoriTxtAlign align;
    int lowestLeft, highestLeft;    // where the ink may start
    int lowestRight, highestRight;  // and end
};

TEST(DrawString, AlignsOneLineLeftWithAnInsetCentredOrRight) {
    // Left text starts 1 or 2 pixels inside the edge at 20. Centred text lies around the middle,
    // (20 + 220) / 2 = 120. Right text ends at 219 or 220, and 220 is the edge itself because
    // right sides are exclusive.
    const AlignCase cases[] = {
        {CHoriTxtAlign::kLeftText, 21, 22, 40, 60},
        {CHoriTxtAlign::kCenterText, 105, 109, 131, 135},
        {CHoriTxtAlign::kRightText, 180, 205, 219, 220},
    };
    for (const AlignCase& c : cases) {
        const Ink ink = Canvas().draw("None", kRect, c.align);
        EXPECT_GE(ink.box.left, c.lowestLeft) << static_cast<int>(c.align);
        EXPECT_LE(ink.box.left, c.highestLeft) << static_cast<int>(c.align);
        EXPECT_GE(ink.box.right, c.lowestRight) << static_cast<int>(c.align);
        EXPECT_LE(ink.box.right, c.highestRight) << static_cast<int>(c.align);
    }
}

TEST(DrawString, CentresVerticallyAtElevenPixelCharacterHeight) {
    // H stands flat on the baseline without a descender, so the bottom of the box shows the
    // baseline: 8 + 6 + 10 = 24.
    const Ink ink = Canvas().draw("HHH", kRect, CHoriTxtAlign::kLeftText);
    EXPECT_GE(ink.box.height(), 7);  // a capital is about 0.72 of the character height
    EXPECT_LE(ink.box.height(), 9);
    // The cell (ascent 10, descent 2) sits 6 pixels down the 24-pixel band: capitals end on the baseline.
    EXPECT_EQ(ink.box.bottom, kRect.top + 6 + 10);
}

TEST(DrawString, DrawsWhiteGlyphsOnATransparentBackground) {
    Canvas canvas;
    const Ink ink = canvas.draw("None", kRect, CHoriTxtAlign::kLeftText);
    EXPECT_LT(ink.pixels, ink.box.width() * ink.box.height()) << "something filled the background";
    // Pixel 21,9 is inside the rectangle but above the character cell, which starts at row 14, so
    // only a filled background could change it.
    EXPECT_EQ(canvas.at(kRect.left + 1, kRect.top + 1), kBar);
    int brightest = 0;
    for (int y = ink.box.top; y < ink.box.bottom; ++y) {
        for (int x = ink.box.left; x < ink.box.right; ++x) {
            const Pixel p = canvas.at(x, y);
            ASSERT_TRUE(redOf(p) == greenOf(p) && greenOf(p) == blueOf(p)) << x << "," << y;
            brightest = std::max<int>(brightest, redOf(p));
        }
    }
    EXPECT_GE(brightest, 250);
}

TEST(DrawString, ClipsAtTheRectanglesRightEdgeMidGlyph) {
    const Ink ink = Canvas().draw(std::string(80, 'W'), kRect, CHoriTxtAlign::kLeftText);
    // The 80 letters are far wider than the 200 pixels available. Leaving out the glyph that
    // crosses the edge, instead of cutting it, would normally end the ink short of 220.
    EXPECT_EQ(ink.box.right, kRect.right);
}

TEST(DrawString, ClipsToTheContextsClip) {
    // Both limits lie inside kRect, which reaches to 220 and 32, so only the context's clip can
    // stop the ink there. Row 20 is above the baseline at 24, so the letters are cut through.
    const Ink ink = Canvas().draw(std::string(80, 'W'), kRect, CHoriTxtAlign::kLeftText, {0, 0, 100, 20});
    EXPECT_EQ(ink.box.right, 100);
    EXPECT_EQ(ink.box.bottom, 20);
}

TEST(DrawString, AmpersandIsDrawnAsItself) {
    const Ink alone = Canvas().draw("&", kRect, CHoriTxtAlign::kLeftText);
    EXPECT_GT(alone.pixels, 10);
    // Text calls that read & as a mnemonic prefix, as Win32 DrawText does by default, would
    // swallow it and underline the B, leaving the text no wider than AB.
    const Ink with = Canvas().draw("A&B", kRect, CHoriTxtAlign::kLeftText);
    const Ink without = Canvas().draw("AB", kRect, CHoriTxtAlign::kLeftText);
    EXPECT_GE(with.box.width() - without.box.width(), 5);
    EXPECT_GT(with.pixels, without.pixels);
}

// Each character is one glyph: a UTF-8 sequence draws its character, and a byte of no valid
// sequence draws the Latin-1 character of that byte.
TEST(DrawString, DrawsUtf8CharactersAndStrayBytesAsLatin1) {
    const auto drawn = [](const std::string& text) {
        Canvas canvas;
        canvas.draw(text, kRect, CHoriTxtAlign::kLeftText);
        return canvas.pixels();
    };
    EXPECT_EQ(drawn("Caf\xC3\xA9"), drawn("Caf\xE9"));
    // Guards the line above: if both accented letters came out as the same missing-glyph box, that
    // comparison would pass without proving anything.
    EXPECT_NE(drawn("Caf\xC3\xA9"), drawn("Caf\xC3\xA3"));
    const Ink cyrillic = Canvas().draw("Тёплый", kRect, CHoriTxtAlign::kLeftText);
    const Ink sixLatin = Canvas().draw("Teplyj", kRect, CHoriTxtAlign::kLeftText);
    EXPECT_GT(cyrillic.pixels, 0);
    EXPECT_NE(drawn("Тёплый"), drawn("??????"));
    EXPECT_LT(cyrillic.box.width(), 2 * sixLatin.box.width()) << "drawn as 12 bytes, not 6 characters";
}

TEST(DrawString, EmptyTextDrawsNothing) { EXPECT_EQ(Canvas().draw("", kRect, CHoriTxtAlign::kLeftText).pixels, 0); }

}  // namespace
}  // namespace murik::kit
