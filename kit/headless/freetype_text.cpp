/*
 * Lays out and draws single lines of text into a Surface with one FreeType face. drawLine selects
 * the pixel size, measures the line, places baseline and pen, then blends glyph by glyph. The face
 * is shared state: selectSize must come before measuring and drawing, and each loaded character
 * replaces the last in the face's glyph slot.
 */
#include "kit/headless/freetype_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <stdexcept>

#include "platform/utf8.h"

namespace murik::kit {

// Owns both FreeType handles. As a separate member it is destroyed even when the FreeTypeText
// constructor throws, so a library whose face failed to load is still released.
struct FreeTypeText::Library {
    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() {
        // The face goes first: FT_Done_FreeType also frees the library's faces, which would leave
        // this handle dangling.
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

namespace {

int roundedPixels(long fontUnits, int pixelHeight, int unitsPerEm) {
    // Adding half an em rounds to the nearest pixel for values of 0 or more: 1854 units at 11
    // pixels and 2048 per em give 21418 / 2048 = 10, where plain division gives 9.
    return static_cast<int>((fontUnits * pixelHeight + unitsPerEm / 2) / unitsPerEm);
}

// The line's cell as Windows measures it, from the face's Windows ascent and descent, so the
// vertical centring matches GDI's.
struct LineCell {
    int ascent;
    int height;
};

LineCell lineCell(FT_Face face, int pixelHeight) {
    long ascent = face->ascender;
    // FreeType's descender is negative below the baseline, so it is negated to a distance like
    // usWinDescent. Both face values stand only when there is no OS/2 table.
    long descent = -face->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    }
    const int up = roundedPixels(ascent, pixelHeight, face->units_per_EM);
    return LineCell{up, up + roundedPixels(descent, pixelHeight, face->units_per_EM)};
}

int penStart(const CRect& box, int width, CHoriTxtAlign align) {
    switch (align) {
    case CHoriTxtAlign::kLeftText:
        return box.left;
    case CHoriTxtAlign::kRightText:
        return box.right - width;
    case CHoriTxtAlign::kCenterText:
        break;
    }
    // Text wider than the box sticks out on both sides: width 60 in a box 40 wide starts 10 pixels
    // left of it.
    return box.left + (box.width() - width) / 2;
}

}  // namespace

FreeTypeText::FreeTypeText(Surface& surface, const std::string& fontFile)
    : surface_(surface), library_(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&library_->library) != 0 ||
        FT_New_Face(library_->library, fontFile.c_str(), 0, &library_->face) != 0) {
        throw std::runtime_error("headless text: cannot load the font " + fontFile);
    }
}

FreeTypeText::~FreeTypeText() = default;

void FreeTypeText::selectSize(int pixelHeight) {
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(library_->face, 0, static_cast<FT_UInt>(pixelHeight));
}

int FreeTypeText::lineWidth(std::u32string_view text) {
    int width = 0;
    for (const char32_t c : text) {
        if (FT_Load_Char(library_->face, c, FT_LOAD_DEFAULT) == 0) {
            // Advances are in 64ths of a pixel, so 448 becomes 7. drawGlyph steps the pen by the
            // same shift, which keeps the measured and drawn widths in step.
            width += static_cast<int>(library_->face->glyph->advance.x >> 6);
        }
    }
    return width;
}

int FreeTypeText::drawGlyph(char32_t character, int penX, int baseline, const CRect& area, Pixel colour) {
    if (FT_Load_Char(library_->face, character, FT_LOAD_RENDER) != 0) return 0;
    const FT_GlyphSlot glyph = library_->face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    const int left = penX + glyph->bitmap_left;
    // bitmap_top counts upward from the baseline while y grows downward, hence the subtraction.
    const int top = baseline - glyph->bitmap_top;
    // Cut to both the bitmap and area, so the loops index neither the glyph's buffer nor the
    // surface out of range.
    const CRect inked =
        CRect::fromSize(left, top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)).intersection(area);
    for (int y = inked.top; y < inked.bottom; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<long>(y - top) * bitmap.pitch;
        for (int x = inked.left; x < inked.right; ++x) {
            const std::uint8_t coverage = row[x - left];
            if (coverage != 0) surface_.at(x, y) = over(scaled(colour, coverage), surface_.at(x, y));
        }
    }
    return static_cast<int>(glyph->advance.x >> 6);
}

void FreeTypeText::drawLine(std::string_view text, const CRect& box, const CRect& clip, CHoriTxtAlign align,
                            const FontDescription& font, const CColor& colour) {
    // area limits only the painting; placement below uses the whole box, so a partial repaint puts
    // glyphs where a full one does.
    const CRect area = box.intersection(clip).intersection(surface_.bounds());
    if (area.isEmpty() || text.empty()) return;
    selectSize(font.height);
    const LineCell cell = lineCell(library_->face, font.height);
    // With box top 10, box height 20, cell height 12 and ascent 10, the baseline is 10 + 4 + 10 =
    // 24.
    const int baseline = box.top + (box.height() - cell.height) / 2 + cell.ascent;
    // a byte that is no UTF-8 is taken as Latin-1, which Windows-1252 agrees with above 0x9F
    std::u32string characters;
    for (std::size_t at = 0; at < text.size();) {
        const platform::Utf8Character character = platform::utf8CharacterAt(text, at);
        characters.push_back(character.codePoint);
        at += character.bytes;
    }
    int penX = penStart(box, lineWidth(characters), align);
    for (const char32_t c : characters) penX += drawGlyph(c, penX, baseline, area, premultiplied(colour));
}

}  // namespace murik::kit
