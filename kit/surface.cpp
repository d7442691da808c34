/*
 * Composites an image onto the surface, clipping first so that the loop needs no bounds checks.
 */
#include "kit/surface.h"

namespace murik::kit {

void Surface::blend(const Image& source, const CRect& destination, const CPoint& sourceOrigin, const CRect& clip) {
    const int dx = sourceOrigin.x - destination.left;
    const int dy = sourceOrigin.y - destination.top;
    // The source's extent in surface coordinates: with destination.left 10 and sourceOrigin.x 3,
    // dx is -7, so a source 20 wide spans x from 7 to 27.
    const CRect sourceInFrame{-dx, -dy, source.width - dx, source.height - dy};
    const CRect area = destination.intersection(clip).intersection(bounds()).intersection(sourceInFrame);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) at(x, y) = over(source.at(x + dx, y + dy), at(x, y));
    }
}

}  // namespace murik::kit
