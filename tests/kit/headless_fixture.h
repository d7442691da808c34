#pragma once
// A plug-in with a kit editor open on a headless screen: a 100 x 60 frame over a plain ground,
// to which each test adds its views.

#include <gtest/gtest.h>

#include <memory>

#include "kit/aeffguieditor.h"
#include "kit/cdrawcontext.h"
#include "kit/headless/headless_screen.h"
#include "tests/support/recording_effect.h"

namespace murik::kit::testing {

inline constexpr Pixel kGround = 0xFF203040;

inline Image plainImage(int width, int height, Pixel colour) {
    return Image{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height, colour)};
}

class TestEditor final : public AEffGUIEditor {
public:
    using AEffGUIEditor::AEffGUIEditor;

    int idleCalls = 0;

    bool open(void* parent) override {
        AEffGUIEditor::open(parent);
        auto frame = std::make_unique<CFrame>(CRect{0, 0, 100, 60}, parent, *this);
        frame->setBackground(std::make_shared<CBitmap>(plainImage(100, 60, kGround)));
        setFrame(std::move(frame));
        return true;
    }
    void idle() override {
        ++idleCalls;
        AEffGUIEditor::idle();
    }
};

// Fills its rectangle with one colour and counts its draws.
class SolidView final : public CView {
public:
    SolidView(const CRect& size, Pixel colour) : CView(size), colour_(colour) {}

    int draws = 0;
    void setColour(Pixel colour) { colour_ = colour; }

    void draw(CDrawContext* context) override {
        ++draws;
        const CRect& r = getViewSize();
        context->surface().blend(plainImage(r.width(), r.height(), colour_), r, {0, 0}, context->clipRect());
        setDirty(false);
    }

private:
    Pixel colour_;
};

class HeadlessEditorTest : public ::testing::Test {
protected:
    HeadlessEditorTest() : effect(std::make_unique<RecordingEffect>()), editor(new TestEditor(effect.get())) {
        editor->open(&screen);
    }

    CFrame& frame() { return *editor->getFrame(); }
    Pixel shownAt(int x, int y) const { return screen.shown().at(x, y); }

    HeadlessScreen screen;  // outlives the window shown on it
    std::unique_ptr<RecordingEffect> effect;
    TestEditor* editor;  // owned by effect
};

}  // namespace murik::kit::testing
