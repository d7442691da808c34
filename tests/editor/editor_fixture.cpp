/*
 * Measures pictures of the editor for the tests and draws the ones they compare with, by counting
 * differing pixels, finding the bounds of white text and opening a second editor on given texts.
 */
#include "editor_fixture.h"

#include <algorithm>

namespace murik::testing {

int differingPixels(const Image& a, const Image& b, const CRect& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += a.at(x, y) != b.at(x, y) ? 1 : 0;
    }
    return count;
}

bool whiteInk(Pixel p) { return kit::redOf(p) > 200 && kit::greenOf(p) > 200 && kit::blueOf(p) > 200; }

CRect textInkOn(const Image& image, const CRect& bar) {
    // Starts inside out, so that the first white pixel sets all four sides; right and bottom lie
    // one past the ink. A single pixel at (31, 148) gives {31, 148, 32, 149}.
    CRect ink{bar.right, bar.bottom, bar.left, bar.top};
    for (int y = bar.top; y < bar.bottom; ++y) {
        for (int x = bar.left; x < bar.right; ++x) {
            if (!whiteInk(image.at(x, y))) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
        }
    }
    return ink.isEmpty() ? CRect{} : ink;
}

Image renderedEditor(const std::string& fileListText, const std::string& folderText) {
    EditorOnScreen reference;
    reference.batch.fileListText = fileListText;
    reference.batch.folderText = folderText;
    reference.openAndSettle();
    // Copied out, because the screen that holds the picture ends with this function.
    return reference.shown();
}

}  // namespace murik::testing

namespace murik::kit {
void PrintTo(const CRect& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}
}  // namespace murik::kit
