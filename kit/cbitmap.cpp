/*
 * Decodes an image once, at construction, and later blends it onto a drawing context's surface,
 * cut to the context's clip.
 */
#include "kit/cbitmap.h"

#include "kit/cdrawcontext.h"
#include "kit/png_decode.h"
#include "kit/png_resource.h"

namespace murik::kit {

CBitmap::CBitmap(int resourceId) : image_(decodePng(pngResource(resourceId))) {}

void CBitmap::draw(CDrawContext* context, const CRect& destination, const CPoint& offset) const {
    context->surface().blend(image_, destination, offset, context->clipRect());
}

}  // namespace murik::kit
