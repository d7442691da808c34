#pragma once
// The off-screen drawing target: a view onto 32-bit premultiplied pixels that a backend owns
// (a DIB section on Windows, plain memory headless). Nothing is ever written outside its bounds.

#include <cstddef>

#include "kit/crect.h"
#include "kit/image.h"
#include "kit/pixel.h"

namespace murik::kit {

class Surface {
public:
    Surface() = default;
    // pixels holds width * height values, rows from the top; null only with a zero size.
    Surface(Pixel* pixels, int width, int height) : pixels_(pixels), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    CRect bounds() const { return CRect{0, 0, width_, height_}; }

    Pixel at(int x, int y) const { return pixels_[index(x, y)]; }
    Pixel& at(int x, int y) { return pixels_[index(x, y)]; }

    // Blends source over this surface: the destination's top-left shows source at sourceOrigin.
    // Only pixels inside destination, clip, these bounds and the source are touched.
    void blend(const Image& source, const CRect& destination, const CPoint& sourceOrigin, const CRect& clip);

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    Pixel* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace murik::kit
