#pragma once
// Points and rectangles in frame pixels. A rectangle holds left and top and excludes right and
// bottom, so its width is right - left.

#include <algorithm>

namespace murik::kit {

struct CPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr CRect fromSize(int x, int y, int width, int height) { return CRect{x, y, x + width, y + height}; }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // Empty when the two do not meet.
    constexpr CRect intersection(const CRect& other) const {
        return CRect{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                     std::min(bottom, other.bottom)};
    }
    constexpr bool intersects(const CRect& other) const { return !intersection(other).isEmpty(); }

    friend bool operator==(const CRect&, const CRect&) = default;
};

}  // namespace murik::kit
