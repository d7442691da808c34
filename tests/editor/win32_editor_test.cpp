// The editor on the Win32 backend, in a real window under Wine: what it shows, its window
// class, two editors at once, and no GDI objects left behind by opening and closing.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "editor/u_editor.h"
#include "kit/image.h"
#include "kit/win32/frame_drop_target.h"
#include "platform/scripted/scripted_platform.h"
#include "plugin_batch/batch_state.h"
#include "tests/support/desktop.h"
#include "tests/support/host_window.h"
#include "tests/support/png_file.h"
#include "tests/support/recording_effect.h"

namespace murik {
namespace {

using kit::Image;
using kit::Pixel;
using test::HostWindow;
using winehost::liveGdiObjects;

// Must be the very name the frame registers, or frameClassRegistered() would answer false while an
// editor is open.
constexpr const char* kFrameClass = "MurikREConverterFrame";

// The queue is drained five times with 20 ms between, about 100 ms in all, so that messages
// arriving after it first ran empty are still dispatched.
void pumpMessages() {
    MSG message;
    for (int round = 0; round < 5; ++round) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(20);
    }
}

// One plug-in's state and its editor.
struct Plugin {
    Plugin()
        : effect(std::make_unique<kit::testing::RecordingEffect>()),
          editor(new uEditor(effect.get(), {batch, working, defaults})) {}

    // The first pump handles what opening the window posted. The two idles then take up and show
    // the texts, and the last pump lets pending paints reach the window before a screenshot is
    // taken.
    void openIn(const HostWindow& host) {
        editor->open(host.handle());
        pumpMessages();
        editor->idle();
        editor->idle();
        pumpMessages();
    }

    // The order of the members matters: effect is built before the editor that is given it, and it
    // is destroyed, with the editor it owns, before the state the editor reads.
    BatchState batch;
    ParameterImage working{};
    ParameterImage defaults{};
    std::unique_ptr<kit::testing::RecordingEffect> effect;  // owns the editor
    uEditor* editor;
};

// What the window shows, as an opaque image.
Image screenshot(HWND window) {
    const winehost::Screenshot shot = winehost::screenshot(window);
    Image image{shot.width, shot.height, {}};
    // The top byte is forced to 0xFF so that whole pixels can be compared: 0x00191919 becomes
    // 0xFF191919.
    for (const std::uint32_t pixel : shot.pixels) image.pixels.push_back(pixel | 0xFF000000u);
    return image;
}

// Bright means that the three channels add up to more than 600 of 765. The bar's 0x191919 gives
// 75, but the paper's 0xDEDBCF gives 648 and counts as bright too, so areas must stay inside the
// dark bars.
int brightPixels(const Image& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Pixel p = image.at(x, y);
            count += (kit::redOf(p) + kit::greenOf(p) + kit::blueOf(p)) > 600 ? 1 : 0;
        }
    }
    return count;
}

bool frameClassRegistered() {
    WNDCLASSEXA windowClass{};
    // GetClassInfoExA needs the structure's size filled in before the call.
    windowClass.cbSize = sizeof windowClass;
    return GetClassInfoExA(GetModuleHandleA(nullptr), kFrameClass, &windowClass) != 0;
}

TEST(Win32Editor, ShowsTheBackgroundButtonsAndTextInAChildWindow) {
    HostWindow host;
    Plugin plugin;
    plugin.openIn(host);
    const HWND frame = host.frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(GetParent(frame), host.handle());
    EXPECT_TRUE(IsWindowVisible(frame));
    // A window can have only one drop target, so a second registration must be refused if opening
    // the editor made the first. The refused object is not kept by OLE, and the Release below
    // gives it up.
    IDropTarget* const another = new kit::FrameDropTarget(*plugin.editor->getFrame(), frame);
    EXPECT_EQ(RegisterDragDrop(frame, another), DRAGDROP_E_ALREADYREGISTERED) << "the frame has its drop target";
    another->Release();

    const Image shown = screenshot(frame);
    std::cout << "editor under Wine saved to " << kit::testing::saveArtefact(shown, "editor-win32.png") << "\n";
    ASSERT_EQ(shown.width, 600);
    ASSERT_EQ(shown.height, 400);
    const struct {
        const char* what;
        int x, y;
        Pixel expected;
    } pixels[] = {
        {"paper", 300, 70, 0xFFDEDBCF},      {"left border", 10, 200, 0xFF40261F},
        {"first bar", 400, 150, 0xFF191919}, {"second bar", 400, 250, 0xFF191919},
        {"button", 39, 110, 0xFF6F1D1C},     {"convert button", 29, 300, 0xFF6F1D1C},
    };
    for (const auto& p : pixels) EXPECT_EQ(shown.at(p.x, p.y), p.expected) << p.what;
    EXPECT_GT(brightPixels(shown, 30, 141, 60, 165), 10) << "None in the first bar";
    EXPECT_GT(brightPixels(shown, 30, 241, 60, 265), 10) << "None in the second bar";
    // Starts at 70, past the end of "None", and stays within the bar, as the paper around it would
    // count as bright.
    EXPECT_EQ(brightPixels(shown, 70, 141, 560, 165), 0);
    plugin.editor->close();
    EXPECT_EQ(host.frame(), nullptr);
}

// The smallest rectangle holding every bright text pixel on the dark bar; empty when there is none.
kit::CRect textInkOn(const Image& image, const kit::CRect& bar) {
    // Starts inside out, so the first bright pixel sets all four edges: one at (30, 148) gives
    // {30, 148, 31, 149}. With no bright pixel it stays inverted and the empty rectangle is
    // returned.
    kit::CRect ink{bar.right, bar.bottom, bar.left, bar.top};
    for (int y = bar.top; y < bar.bottom; ++y) {
        for (int x = bar.left; x < bar.right; ++x) {
            if (brightPixels(image, x, y, x + 1, y + 1) == 0) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
        }
    }
    return ink.isEmpty() ? kit::CRect{} : ink;
}

// Written as text so that a failed comparison prints the four edges.
std::string described(const kit::CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// GDI draws from the pen at x 30 and centres the 12-pixel line of 11-pixel Arial in the 24-pixel
// band from each display's top, so the baseline lies 16 below that top; Wine's glyphs have no
// smoothing and "None" starts on the pen itself.
TEST(Win32Editor, TextLandsAtTheFixedPenAndBaselineAndTheChosenFolderShowsAfterIdle) {
    HostWindow host;
    Plugin plugin;
    plugin.openIn(host);
    const kit::CRect sourceFilesBar{26, 141, 563, 166};
    const kit::CRect exportFolderBar{26, 241, 563, 266};
    EXPECT_EQ(described(textInkOn(screenshot(host.frame()), sourceFilesBar)), "30,148,54,156");
    EXPECT_EQ(described(textInkOn(screenshot(host.frame()), exportFolderBar)), "30,248,54,256");
    // Changed while the window is open: only the export ink may grow, its right edge going from 54
    // to 107, while the source files ink stays as it was.
    plugin.batch.folderText = "D:\\Presets\\Murik";
    plugin.editor->idle();
    plugin.editor->idle();
    pumpMessages();
    EXPECT_EQ(described(textInkOn(screenshot(host.frame()), exportFolderBar)), "30,248,107,256");
    EXPECT_EQ(described(textInkOn(screenshot(host.frame()), sourceFilesBar)), "30,148,54,156");
    plugin.editor->close();
}

// Carries no position, so the button acts wherever the cursor stands; the caller must move the
// cursor first.
void sendMouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// Posted button messages leave the asynchronous key state alone, so the press is real input.
TEST(Win32Editor, RealClickOnAButtonRunsItsActionInsideOneEdit) {
    HostWindow host;
    Plugin plugin;
    plugin.openIn(host);
    platform::ScriptedPlatform scripted;
    // While this lives, the button's request for a folder goes to the scripted platform, which
    // records it for the check at the end.
    platform::ScopedOverride use(scripted);
    POINT button{39, 210};
    ClientToScreen(host.frame(), &button);
    SetCursorPos(button.x, button.y);
    pumpMessages();
    // Real input goes to whatever window is topmost at that point, so the test stops here before
    // it could click a different one.
    ASSERT_EQ(WindowFromPoint(button), host.frame()) << "another window lies under the button";
    // the hand lets go once the held button has kept the host idle twice inside its edit
    int idlesWhileHeld = 0;
    plugin.effect->duringHostIdle = [&] {
        // The list holds one entry only between "begin 9999" and "end 9999", so idles outside the
        // edit are not counted. The count equals 2 just once, so the release is sent once.
        if (plugin.effect->edits.size() == 1 && ++idlesWhileHeld == 2) sendMouse(MOUSEEVENTF_LEFTUP);
    };
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    pumpMessages();
    // If the button is still down, the callback never released it. It is let go here so that the
    // held state does not carry over into later tests.
    if (winehost::leftButtonIsDown()) {
        ADD_FAILURE() << "the press never kept the host idle";
        sendMouse(MOUSEEVENTF_LEFTUP);
    }
    pumpMessages();
    EXPECT_EQ(plugin.effect->edits, (std::vector<std::string>{"begin 9999", "end 9999"}));
    EXPECT_EQ(scripted.folderRequests.size(), 1u);
    EXPECT_GE(plugin.effect->hostCallsOf(audioMasterIdle), 2) << "the held button keeps the host idle";
}

TEST(Win32Editor, TwoEditorsOpenAtOnceShareTheWindowClassUntilTheLastCloses) {
    HostWindow firstHost;
    // The frames are 600 wide, so a window placed at 620 leaves both uncovered.
    HostWindow secondHost({.left = 620});
    Plugin first;
    Plugin second;
    // Building an editor must not register the class; only opening one does. A class left behind
    // by an earlier test in the same process would fail here as well.
    EXPECT_FALSE(frameClassRegistered());
    first.openIn(firstHost);
    second.openIn(secondHost);
    ASSERT_NE(firstHost.frame(), nullptr);
    ASSERT_NE(secondHost.frame(), nullptr);
    first.editor->close();
    // The second editor still needs the class, so the first close must leave it registered.
    EXPECT_TRUE(frameClassRegistered());
    EXPECT_EQ(screenshot(secondHost.frame()).at(400, 150), 0xFF191919u) << "the second editor still shows";
    second.editor->close();
    EXPECT_FALSE(frameClassRegistered());
}

TEST(Win32Editor, OpeningAndClosingAHundredTimesLeavesNoGdiObjects) {
    HostWindow host;
    Plugin plugin;
    // One full round comes before the count, so that objects created once and kept for later are
    // part of the baseline and not taken for a leak.
    plugin.openIn(host);
    plugin.editor->close();
    const int before = liveGdiObjects();
    // A single object lost per round would raise the count by 100.
    for (int i = 0; i < 100; ++i) {
        plugin.editor->open(host.handle());
        plugin.editor->idle();
        plugin.editor->idle();
        plugin.editor->close();
    }
    // Messages still queued from the closed windows are handled before counting.
    pumpMessages();
    EXPECT_EQ(liveGdiObjects(), before);
}

}  // namespace
}  // namespace murik
