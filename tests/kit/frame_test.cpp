/*
 * Runs a frame on a headless screen and checks what its idle paints, which view a press reaches
 * and what closing the editor leaves behind. Views are added to the frame of the editor that the
 * fixture has already opened. Painting happens in idle(), so a test changes a view, marks it
 * dirty, calls idle() and then reads the draw counts and the shown pixels.
 */
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "kit/cframe.h"
#include "kit/mouse_buttons.h"

namespace murik::kit::testing {
namespace {

class FrameTest : public HeadlessEditorTest {};

TEST_F(FrameTest, FirstIdleShowsTheWholeBackground) {
    EXPECT_EQ(shownAt(50, 30), 0u) << "nothing is shown before the first idle";
    frame().idle();
    for (const Pixel p : screen.shown().pixels) ASSERT_EQ(p, kGround);
}

TEST_F(FrameTest, RepaintsOnlyDirtyViewsAndWhatMeetsThem) {
    auto* dirty =
        static_cast<SolidView*>(frame().addView(std::make_unique<SolidView>(CRect{10, 10, 30, 30}, 0xFF0000FF)));
    auto* overlapping =
        static_cast<SolidView*>(frame().addView(std::make_unique<SolidView>(CRect{20, 20, 40, 40}, 0xFF00FF00)));
    auto* apart =
        static_cast<SolidView*>(frame().addView(std::make_unique<SolidView>(CRect{60, 10, 80, 30}, 0xFFFF0000)));
    // A view just added counts as dirty, so one idle draws each of the three once.
    frame().idle();
    EXPECT_EQ((std::vector{dirty->draws, overlapping->draws, apart->draws}), (std::vector{1, 1, 1}));

    frame().idle();
    EXPECT_EQ((std::vector{dirty->draws, overlapping->draws, apart->draws}), (std::vector{1, 1, 1}))
        << "clean views are not drawn again";

    // A new colour alone does not mark the view dirty, so both calls are needed before the idle.
    dirty->setColour(0xFFFFFFFF);
    dirty->setDirty();
    frame().idle();
    // The second view is clean but shares 20..30 with the dirty one. It has to be drawn again, or
    // the white would cover it at (25, 25).
    EXPECT_EQ((std::vector{dirty->draws, overlapping->draws, apart->draws}), (std::vector{2, 2, 1}));
    EXPECT_EQ(shownAt(15, 15), 0xFFFFFFFFu);
    EXPECT_EQ(shownAt(25, 25), 0xFF00FF00u) << "the later view stays on top";
    EXPECT_EQ(shownAt(70, 20), 0xFFFF0000u);
    EXPECT_FALSE(dirty->isDirty());
}

TEST_F(FrameTest, RepaintStartsFromTheBackground) {
    auto* view =
        static_cast<SolidView*>(frame().addView(std::make_unique<SolidView>(CRect{10, 10, 30, 30}, 0xFF0000FF)));
    frame().idle();
    view->setColour(0x00000000);  // draws nothing visible
    view->setDirty();
    frame().idle();
    // A transparent draw leaves what lies under it, so the old blue would still show here if the
    // repaint did not lay the ground first.
    EXPECT_EQ(shownAt(15, 15), kGround);
}

TEST_F(FrameTest, PressGoesToTheTopmostViewUnderThePointer) {
    struct PressView final : CView {
        using CView::CView;
        int presses = 0;
        void onMouseDown(CDrawContext*, const CPoint&, int) override { ++presses; }
    };
    auto* below = static_cast<PressView*>(frame().addView(std::make_unique<PressView>(CRect{0, 0, 50, 50})));
    auto* above = static_cast<PressView*>(frame().addView(std::make_unique<PressView>(CRect{40, 40, 60, 60})));
    // The counts add up over the row of presses. (45, 45) lies in both views and goes to the later
    // one alone. (90, 10) meets no view, and neither does (50, 10), because a rectangle's right
    // edge is outside it.
    const struct {
        CPoint where;
        int below, above;
    } presses[] = {{{10, 10}, 1, 0}, {{45, 45}, 1, 1}, {{55, 55}, 1, 2}, {{90, 10}, 1, 2}, {{50, 10}, 1, 2}};
    for (const auto& p : presses) {
        screen.press(p.where, kLButton);
        EXPECT_EQ(below->presses, p.below) << p.where.x << "," << p.where.y;
        EXPECT_EQ(above->presses, p.above) << p.where.x << "," << p.where.y;
    }
    frame().removeAll();
    EXPECT_EQ(frame().viewAt({10, 10}), nullptr);
}

TEST_F(FrameTest, ClosingTheEditorTakesTheWindowAway) {
    EXPECT_TRUE(screen.hasWindow());
    editor->close();
    EXPECT_FALSE(screen.hasWindow());
    EXPECT_EQ(editor->getFrame(), nullptr);
}

}  // namespace
}  // namespace murik::kit::testing
