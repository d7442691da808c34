/*
 * Presses a kick button with scripted pointer samples and checks what its listener, the effect and
 * the window see. A press polls the pointer until the script runs out, which reads as the release,
 * and returns only then, so the script must be in place before the press and results can be read
 * straight after it. The listener records each report and may run an action inside it, such as
 * ending the press, starting another or closing the editor. The effect keeps the edit brackets and
 * host calls in order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "kit/ckickbutton.h"
#include "kit/mouse_buttons.h"

namespace murik::kit::testing {
namespace {

// The tag comes back in the text of the edit brackets, as in "begin 9999".
constexpr int kTag = 9999;
constexpr CRect kButtonRect{10, 10, 30, 30};
constexpr CPoint kInside{20, 20};
constexpr CPoint kOutside{60, 40};
// The colours of the upper and lower halves of bitmap 10001, so one pixel tells which half the
// window shows.
constexpr Pixel kReleased = 0xFF6F1D1C;
constexpr Pixel kPressed = 0xFFBA9392;

struct Report {
    float value;
    bool buttonHeld;  // the mouse button was still down when the listener heard it
    Pixel shown;      // the button as the window showed it then
};

class RecordingListener final : public CControlListener {
public:
    std::vector<Report> reports;
    std::function<void()> onReport;
    bool takesModifierClicks = false;
    int modifierClicks = 0;
    // Must be set before the first report, as calling an empty std::function throws. The fixture
    // sets it, because the listener cannot reach the screen or its pointer.
    std::function<Report(CControl*)> observe;

    void valueChanged(CDrawContext*, CControl* control) override {
        // Recorded before the action runs, so an action sees a size of 1 during the first report
        // and can use that to act once.
        reports.push_back(observe(control));
        if (onReport) onReport();
    }
    bool controlModifierClicked(CDrawContext*, CControl*, int) override {
        ++modifierClicks;
        // True takes the click over, and the button then starts no press. False lets the press go
        // on as a plain one.
        return takesModifierClicks;
    }
};

// Samples with the button down at one place, one for each poll: held(3) keeps the button down for
// three polls.
std::vector<PointerSample> held(int polls, CPoint where = kInside) {
    return std::vector<PointerSample>(static_cast<std::size_t>(polls), PointerSample{true, where});
}

// Joins scripts in the order they are played. The left one is taken by value, so the caller's
// samples stay as they are.
std::vector<PointerSample> operator+(std::vector<PointerSample> a, const std::vector<PointerSample>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class KickButtonTest : public HeadlessEditorTest {
protected:
    KickButtonTest() {
        button = static_cast<CKickButton*>(frame().addView(
            std::make_unique<CKickButton>(kButtonRect, &listener, kTag, std::make_shared<CBitmap>(10001))));
        // Reads the screen at the moment of the report. (20, 20) is inside the button, so the
        // pixel shows its image and not the ground.
        listener.observe = [this](CControl* control) {
            return Report{control->getValue(), screen.pointer().leftButtonDown(), shownAt(20, 20)};
        };
        // Paints the button once, so the window shows it released before a test presses it.
        frame().idle();
    }

    std::vector<float> reportedValues() const {
        std::vector<float> values;
        for (const Report& r : listener.reports) values.push_back(r.value);
        return values;
    }

    // The script goes in first, because screen.press() plays it to the end before it returns.
    void press(const std::vector<PointerSample>& samples, int buttons = kLButton, CPoint where = kInside) {
        screen.pointer().script(samples);
        screen.press(where, buttons);
    }

    RecordingListener listener;
    CKickButton* button;
};

const std::vector<std::string> kOneEdit = {"begin 9999", "end 9999"};

struct PressCase {
    const char* name;
    int buttons;
    std::vector<PointerSample> samples;
    std::vector<float> reports;
    std::vector<std::string> edits;
};

// A report comes each time the pointer crosses the button's edge, and 0 comes once more at the
// release. Out and back in gives 1 on the press, 0 outside, 1 inside again and 0 at the release.
// Released outside gives 1, then 0 on leaving and a second 0 for the release. Other mouse buttons
// open no edit at all.
const PressCase kPressCases[] = {
    {"click", kLButton, held(3), {1, 0}, kOneEdit},
    {"released before the first poll", kLButton, {}, {1, 0}, kOneEdit},
    {"out and back in", kLButton, held(2) + held(2, kOutside) + held(2), {1, 0, 1, 0}, kOneEdit},
    {"released outside", kLButton, held(1) + held(2, kOutside), {1, 0, 0}, kOneEdit},
    {"right button", kRButton, held(3), {}, {}},
    {"middle button", kMButton, held(3), {}, {}},
    {"shift held", kLButton | kShift, held(3), {1, 0}, kOneEdit},
    {"control and alt held", kLButton | kControl | kAlt, held(3), {1, 0}, kOneEdit},
};

TEST_F(KickButtonTest, PressReportsValuesInsideOneEditBracket) {
    for (const PressCase& c : kPressCases) {
        // The cases share one button and one listener, so the records of the case before must go
        // first.
        listener.reports.clear();
        effect->edits.clear();
        press(c.samples, c.buttons);
        EXPECT_EQ(reportedValues(), c.reports) << c.name;
        EXPECT_EQ(effect->edits, c.edits) << c.name;
        EXPECT_EQ(button->getValue(), 0.0f) << c.name;
    }
}

TEST_F(KickButtonTest, ReportsWhileHeldShowingThePressedImage) {
    press(held(2) + held(1, kOutside) + held(1));
    ASSERT_EQ(listener.reports.size(), 4u);
    // The fourth report is the release itself, so only there is the mouse button up. The image
    // matches the value in each report, which means the window is repainted before the listener
    // hears of the change.
    const bool heldAtReport[] = {true, true, true, false};
    const Pixel shownAtReport[] = {kPressed, kReleased, kPressed, kReleased};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(listener.reports[i].buttonHeld, heldAtReport[i]) << i;
        EXPECT_EQ(listener.reports[i].shown, shownAtReport[i]) << i;
    }
}

TEST_F(KickButtonTest, EndEditFollowsTheLastReport) {
    // Writing the reports into the effect's own list puts them in one order with the edit
    // brackets.
    listener.onReport = [this] { effect->edits.push_back("report"); };
    press(held(2));
    EXPECT_EQ(effect->edits, (std::vector<std::string>{"begin 9999", "report", "report", "end 9999"}));
}

TEST_F(KickButtonTest, ListenerTakingAModifierClickStopsThePress) {
    listener.takesModifierClicks = true;
    press(held(3), kLButton | kShift);
    EXPECT_EQ(listener.modifierClicks, 1);
    EXPECT_TRUE(listener.reports.empty());
    EXPECT_TRUE(effect->edits.empty());
    // The listener would still take a modifier click here, so the reports show that a press
    // without modifiers never asks it.
    press(held(3), kLButton);
    EXPECT_EQ(listener.modifierClicks, 1) << "a plain press is not offered";
    EXPECT_EQ(reportedValues(), (std::vector<float>{1, 0}));
}

TEST_F(KickButtonTest, HeldButtonKeepsIdleRunningAboutEveryHundredMilliseconds) {
    press(held(35));  // polled every 10 ms
    // 35 polls of 10 ms make 350 ms, so idle falls due at about 100, 200 and 300 ms.
    EXPECT_EQ(editor->idleCalls, 3);
    EXPECT_EQ(effect->hostCallsOf(audioMasterIdle), 3);
    for (const auto& call : effect->hostCalls) {
        if (call.opcode == audioMasterIdle) {
            // The editor must count as being in idle while the host's idle runs, and no longer
            // once the press is over.
            EXPECT_TRUE(call.editorInIdle);
        }
    }
    EXPECT_FALSE(editor->isInIdle());
}

TEST_F(KickButtonTest, ShortClickLeavesTheHostIdleAlone) {
    // Five polls are about 50 ms, which ends before the first idle is due.
    press(held(5));
    EXPECT_EQ(editor->idleCalls, 0);
    EXPECT_EQ(effect->hostCallsOf(audioMasterIdle), 0);
}

// An action that outlasts its press (a long run that a second press stops) ends the press: the
// button looks released again, and that press reports nothing more until its release.
TEST_F(KickButtonTest, APressEndedByItsActionShowsReleasedAndReportsOnlyItsRelease) {
    std::vector<Pixel> shownAfterEnding;
    listener.onReport = [this, &shownAfterEnding] {
        // Acts in the first report only, as the release reports through this same action.
        if (listener.reports.size() != 1) return;
        button->endPress();
        frame().idle();
        shownAfterEnding.push_back(shownAt(20, 20));
    };
    press(held(2) + held(2, kOutside) + held(2));
    EXPECT_EQ(shownAfterEnding, std::vector<Pixel>{kReleased});
    // The same samples without endPress() would give 1, 0, 1, 0, as the pointer leaves and comes
    // back.
    EXPECT_EQ(reportedValues(), (std::vector<float>{1, 0}));
    EXPECT_EQ(effect->edits, kOneEdit);
}

// The press that stops the action is a press of its own, inside the first one's report; the
// first one stays ended after it, though the pointer rests on the button held.
TEST_F(KickButtonTest, APressInsideAnEndedOneLeavesTheEndedOneEnded) {
    listener.onReport = [this] {
        // Keeps the inner press from starting a further one, since its reports arrive here as the
        // second and third.
        if (listener.reports.size() != 1) return;
        button->endPress();
        press(held(2));
        // Gives the outer press a pointer held on the button when its polling goes on. If it were
        // not ended, it would report 1 again.
        screen.pointer().script(held(3));
    };
    // The script starts empty because the action sets its own. The reports are the outer 1, the
    // inner 1 and 0, then the outer 0 at its release, and the edit brackets nest in the same way.
    press({});
    EXPECT_EQ(reportedValues(), (std::vector<float>{1, 1, 0, 0}));
    EXPECT_EQ(effect->edits, (std::vector<std::string>{"begin 9999", "begin 9999", "end 9999", "end 9999"}));
}

// The host may close the editor while an action's dialog is open.
TEST_F(KickButtonTest, EditorClosedByTheActionEndsThePressUntouched) {
    // Closing leaves the editor without a frame, so the checks below read the listener, the effect
    // and the pointer but not the button. No release is reported, yet the edit is still ended.
    listener.onReport = [this] { editor->close(); };
    press(held(20));
    EXPECT_EQ(reportedValues(), (std::vector<float>{1}));
    EXPECT_EQ(effect->edits, kOneEdit);
    EXPECT_EQ(screen.pointer().waits(), 0u) << "the closed window's pointer was polled on";
}

TEST_F(KickButtonTest, EditorClosedDuringHostIdleEndsThePress) {
    // The first host idle comes about 100 ms into a 300 ms press. The close there must stop the
    // polling, so no second host idle follows.
    effect->duringHostIdle = [this] { editor->close(); };
    press(held(30));
    EXPECT_EQ(reportedValues(), (std::vector<float>{1}));
    EXPECT_EQ(effect->edits, kOneEdit);
    EXPECT_EQ(effect->hostCallsOf(audioMasterIdle), 1);
}

}  // namespace
}  // namespace murik::kit::testing
