#pragma once
// An image from the module's PNG resources, drawn with per-pixel alpha.

#include <utility>

#include "kit/crect.h"
#include "kit/image.h"

namespace murik::kit {

class CDrawContext;

class CBitmap {
public:
    // Width and height are 0 when the resource is missing or cannot be decoded.
    explicit CBitmap(int resourceId);
    explicit CBitmap(Image image) : image_(std::move(image)) {}

    int getWidth() const { return image_.width; }
    int getHeight() const { return image_.height; }
    const Image& image() const { return image_; }

    // Blends the part of the image that starts at offset into destination, within the context's clip.
    void draw(CDrawContext* context, const CRect& destination, const CPoint& offset = CPoint{}) const;

private:
    Image image_;
};

}  // namespace murik::kit
