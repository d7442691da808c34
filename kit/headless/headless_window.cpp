/*
 * Implements the frame window in plain memory: drawing goes into a pixel buffer through the
 * surface and the text renderer, and present copies the finished area to the screen, where a test
 * can read it. Constructing the window attaches the frame to the screen and destroying it detaches
 * it, so the screen must outlive the window.
 */
#include <vector>

#include "kit/cframe.h"
#include "kit/frame_window.h"
#include "kit/headless/freetype_text.h"
#include "kit/headless/headless_screen.h"

namespace murik::kit {
namespace {

// A window on a HeadlessScreen: memory for the surface, FreeType for text, the screen's
// scripted pointer for presses.
class HeadlessWindow final : public FrameWindow {
public:
    HeadlessWindow(CFrame& frame, HeadlessScreen& screen, const CRect& size)
        : screen_(screen),
          pixels_(static_cast<std::size_t>(size.width()) * size.height()),
          surface_(pixels_.data(), size.width(), size.height()),
          text_(surface_, MURIK_HEADLESS_FONT) {
        screen_.attach(frame, size);
    }
    ~HeadlessWindow() override { screen_.detach(); }

    Surface& surface() override { return surface_; }
    TextRenderer& text() override { return text_; }
    PointerInput& pointer() override { return screen_.pointer(); }

    void present(const CRect& area) override {
        Image& shown = screen_.shownPixels();
        // Clipping to the surface keeps both indexings in range, since attach gave the shown image
        // the same size.
        const CRect visible = area.intersection(surface_.bounds());
        for (int y = visible.top; y < visible.bottom; ++y) {
            for (int x = visible.left; x < visible.right; ++x) {
                shown.pixels[static_cast<std::size_t>(y) * shown.width + x] = surface_.at(x, y);
            }
        }
    }

private:
    HeadlessScreen& screen_;
    // Must stay declared before surface_, which points into this buffer, and text_, which is built
    // on surface_: members initialise in declaration order.
    std::vector<Pixel> pixels_;
    Surface surface_;
    FreeTypeText text_;
};

}  // namespace

// parent is the test's HeadlessScreen.
std::unique_ptr<FrameWindow> createFrameWindow(CFrame& frame, void* parent, const CRect& size) {
    return std::make_unique<HeadlessWindow>(frame, *static_cast<HeadlessScreen*>(parent), size);
}

}  // namespace murik::kit
