#pragma once
// The frame's off-screen surface as a top-down 32-bit DIB section selected into a memory DC, so
// the kit writes its pixels directly, GDI draws text into it, and BitBlt shows it.

#include <windows.h>

#include "kit/surface.h"

namespace murik::kit {

class DibSurface {
public:
    DibSurface(int width, int height);
    ~DibSurface();
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    HDC dc() const { return dc_; }
    Surface& surface() { return surface_; }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    Surface surface_;
};

}  // namespace murik::kit
