/*
 * Creates the bitmap that the kit and GDI both draw into, and tears it down again. A failed step
 * returns early and leaves the surface empty; the destructor then undoes just the steps that
 * succeeded.
 */
#include "kit/win32/dib_surface.h"

namespace murik::kit {

DibSurface::DibSurface(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_ == nullptr || width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap_ == nullptr) return;
    previous_ = SelectObject(dc_, bitmap_);
    surface_ = Surface(static_cast<Pixel*>(bits), width, height);
}

DibSurface::~DibSurface() {
    // A bitmap should not be deleted while a DC has it selected, so the original object goes back
    // first.
    if (previous_ != nullptr) SelectObject(dc_, previous_);
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (dc_ != nullptr) DeleteDC(dc_);
}

}  // namespace murik::kit
