// The frame's drop target under Wine, driven as a person drives it: a drag source of this
// program's own starts a real OLE drag when its window is pressed with real input, and real
// pointer moves carry the drag over a kit frame's views and release it there. Also: a host that
// destroys its window before closing the editor leaves no drop registration behind.
#include <gtest/gtest.h>
#include <ole2.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "kit/aeffguieditor.h"
#include "kit/cframe.h"
#include "kit/ole_session.h"
#include "tests/support/desktop.h"
#include "tests/support/drag_doubles.h"
#include "tests/support/host_window.h"
#include "tests/support/recording_effect.h"

namespace murik::kit::testing {
namespace {

using namespace std::chrono_literals;
using murik::test::HostWindow;
using winehost::DragData;
using winehost::DragSource;
using winehost::DragSourceWindow;
using winehost::NeverHappened;
using winehost::waitUntil;

constexpr auto kPatience = 20000ms;  // well over three times a step on a loaded machine

// A path as the drag source holds it and as the view must receive it.
struct DraggedPath {
    std::wstring wide;
    std::string utf8;
};

// Builds a path of 313 characters: 10 for the start, 290 for the thirty folders and 13 for the
// file name. That is beyond MAX_PATH (260), so a receiver with a fixed buffer of that size would
// cut it.
DraggedPath longPath() {
    DraggedPath path{L"C:\\Patches", "C:\\Patches"};
    for (int i = 0; i < 30; ++i) {
        path.wide += L"\\folder " + std::to_wstring(i);
        path.utf8 += "\\folder " + std::to_string(i);
    }
    path.wide += L"\\Long.repatch";
    path.utf8 += "\\Long.repatch";
    return path;
}

// Each entry tries something different: Cyrillic names, a folder, a plain name with a space, a
// character that takes two UTF-16 units and four UTF-8 bytes, and a path beyond MAX_PATH.
const std::vector<DraggedPath> kLibrary{
    {L"Z:\\tmp\\Библиотека\\Тёплый пэд.repatch", "Z:\\tmp\\Библиотека\\Тёплый пэд.repatch"},
    {L"Z:\\tmp\\Библиотека", "Z:\\tmp\\Библиотека"},
    {L"C:\\Patches\\Warm Pad.repatch", "C:\\Patches\\Warm Pad.repatch"},
    {L"Z:\\tmp\\\U0001F3B9 keys.repatch", "Z:\\tmp\\\U0001F3B9 keys.repatch"},
    longPath(),
};

// Kept to ASCII, where ANSI and UTF-8 have the same bytes, so the UTF-8 text can also serve as the
// ANSI file list.
const std::vector<DraggedPath> kAnsiPatches{
    {L"C:\\Patches\\Round Bass.repatch", "C:\\Patches\\Round Bass.repatch"},
    {L"C:\\Patches\\Glass Bell.repatch", "C:\\Patches\\Glass Bell.repatch"},
};

std::vector<std::string> utf8Of(const std::vector<DraggedPath>& paths) {
    std::vector<std::string> text;
    for (const auto& path : paths) text.push_back(path.utf8);
    return text;
}

std::vector<std::wstring> widePathsOf(const std::vector<DraggedPath>& paths) {
    std::vector<std::wstring> text;
    for (const auto& path : paths) text.push_back(path.wide);
    return text;
}

// In screen coordinates, clear of the host's window, which covers 100..400 by 100..300.
constexpr RECT kSourceArea{700, 100, 820, 220};

// What the frame's views heard; written on the user-interface thread, read once the drag is over.
struct Heard {
    std::vector<std::string> events;
    // One list of paths for each enter, from the refusing view as well as the taking one.
    std::vector<std::vector<std::string>> enteredWith;
    std::vector<std::vector<std::string>> dropped;
};

// Writes down the drag calls it gets and answers them all alike, with copy or with none. It keeps
// a reference to the record, which must outlive the view.
class HearingView final : public CView {
public:
    HearingView(const CRect& size, const char* name, bool takes, Heard& heard)
        : CView(size), name_(name), takes_(takes), heard_(heard) {}

    DragEffect onDragEnter(const DropData& data, const CPoint&) override {
        heard_.events.push_back(name_ + " enter");
        heard_.enteredWith.push_back(data.paths);
        return answer();
    }
    DragEffect onDragOver(const CPoint&) override { return answer(); }
    void onDragLeave() override { heard_.events.push_back(name_ + " leave"); }
    DragEffect onDrop(const DropData& data, const CPoint& where) override {
        // The place is counted from the frame's corner: a release at screen point 120, 130 is
        // expected as "20,30".
        heard_.events.push_back(name_ + " drop at " + std::to_string(where.x) + "," + std::to_string(where.y));
        heard_.dropped.push_back(data.paths);
        return answer();
    }

private:
    DragEffect answer() const { return takes_ ? DragEffect::kCopy : DragEffect::kNone; }

    std::string name_;
    bool takes_;
    Heard& heard_;
};

// A host's window at 100, 100 holding a 300 x 200 frame: "take" 0..120, nothing 120..180,
// "refuse" 180..300.
constexpr POINT kHostOrigin{100, 100};
constexpr POINT kOnTake{kHostOrigin.x + 60, kHostOrigin.y + 100};
constexpr POINT kAlsoOnTake{kHostOrigin.x + 20, kHostOrigin.y + 30};
constexpr POINT kOnNothing{kHostOrigin.x + 150, kHostOrigin.y + 100};
constexpr POINT kOnRefuse{kHostOrigin.x + 240, kHostOrigin.y + 150};
constexpr murik::test::WindowPlace kHostPlace{kHostOrigin.x, kHostOrigin.y, 300, 200};

// Builds a new frame with its two views at each open, so the same editor can be opened again after
// a close.
class DropEditor final : public AEffGUIEditor {
public:
    DropEditor(AudioEffectX* effect, Heard& heard) : AEffGUIEditor(effect), heard_(heard) {}

    bool open(void* parent) override {
        AEffGUIEditor::open(parent);
        auto frame = std::make_unique<CFrame>(CRect{0, 0, 300, 200}, parent, *this);
        frame->addView(std::make_unique<HearingView>(CRect{0, 0, 120, 200}, "take", true, heard_));
        frame->addView(std::make_unique<HearingView>(CRect{180, 0, 300, 200}, "refuse", false, heard_));
        setFrame(std::move(frame));
        return true;
    }

private:
    Heard& heard_;
};

// Handles what is waiting and returns at once when the queue is empty.
void pumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Keeps this thread's windows alive while the other thread moves the pointer. The press handled
// here starts the drag, and DoDragDrop then runs its own message loop inside that call until the
// drag ends.
void pumpUntil(const std::atomic<bool>& done) {
    while (!done) {
        // Setting done posts no message, so the wait ends after at most 10 ms to look at the flag
        // again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pumpMessages();
    }
}

struct Waypoint {
    const char* over;
    POINT at;
    DWORD feedback;  // what the source must be told there
};

constexpr Waypoint kTake{"the taking view", kOnTake, DROPEFFECT_COPY};
constexpr Waypoint kAlsoTake{"the taking view elsewhere", kAlsoOnTake, DROPEFFECT_COPY};
constexpr Waypoint kNothing{"no view", kOnNothing, DROPEFFECT_NONE};
constexpr Waypoint kRefuse{"the refusing view", kOnRefuse, DROPEFFECT_NONE};
// The same place as kTake, but for drags whose data or allowed effects leave the view nothing to
// accept.
constexpr Waypoint kTakeRefused{"the taking view, with nothing it can take", kOnTake, DROPEFFECT_NONE};

// The person's hand: press on the source, move along the waypoints, release at the last one.
// Returns what went wrong, or an empty text.
std::string dragAlong(const DragSourceWindow& window, const DragSource& source, const std::vector<Waypoint>& path) {
    std::string failure;
    try {
        window.movePointerTo(window.centre());
        winehost::pressLeftButton();
        waitUntil("the drag starting", [&] { return window.dragging() && source.asked(); }, kPatience);
        for (const Waypoint& point : path) {
            window.movePointerTo(point.at);
            const auto toldHere = [&] {
                const DragSource::Feedback last = source.last();
                return last.at.x == point.at.x && last.at.y == point.at.y && last.effect == point.feedback;
            };
            try {
                waitUntil(std::string("the source being told ") + winehost::effectName(point.feedback) + " over " +
                              point.over,
                          toldHere, kPatience);
            } catch (const NeverHappened& e) {
                const DragSource::Feedback last = source.last();
                throw NeverHappened(std::string(e.what()) + "; it was last told " + winehost::effectName(last.effect) +
                                    " at " + std::to_string(last.at.x) + "," + std::to_string(last.at.y));
            }
        }
    } catch (const NeverHappened& e) {
        failure = e.what();
    }
    if (winehost::leftButtonIsDown() || window.dragging()) winehost::releaseLeftButton();
    try {
        if (window.dragging()) waitUntil("DoDragDrop returning", [&] { return window.finished(); }, kPatience);
    } catch (const NeverHappened& e) {
        failure += std::string(failure.empty() ? "" : "; ") + e.what();
    }
    return failure;
}

struct DragCase {
    const char* name;
    enum Holding { kWideFiles, kAnsiFiles, kTextOnly } holding;
    // What the source permits. The result can only be an effect that is both permitted here and
    // given by the view.
    DWORD allowed;
    std::vector<Waypoint> path;
    DWORD effect;  // what DoDragDrop ends with
    std::vector<std::string> events;
    std::vector<std::string> dropped;  // what the taking view received, if anything
};

constexpr DWORD kAnyEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

// Events come only when the pointer changes view. In the first case kTake to kAlsoTake stays
// within one view, so no second enter comes before the drop. A release over the refusing view
// gives it a leave and no drop. Over no view, the leave came on the way there. In the last two
// cases the views hear nothing at all.
const DragCase kDragCases[] = {
    {"WideFilesDroppedAfterCrossingARefusingView",
     DragCase::kWideFiles,
     kAnyEffect,
     {kTake, kNothing, kRefuse, kTake, kAlsoTake},
     DROPEFFECT_COPY,
     {"take enter", "take leave", "refuse enter", "refuse leave", "take enter", "take drop at 20,30"},
     utf8Of(kLibrary)},
    {"ReleasedOverTheRefusingView",
     DragCase::kWideFiles,
     kAnyEffect,
     {kTake, kRefuse},
     DROPEFFECT_NONE,
     {"take enter", "take leave", "refuse enter", "refuse leave"},
     {}},
    {"ReleasedOverNoView", DragCase::kWideFiles, kAnyEffect, {kTake, kNothing}, DROPEFFECT_NONE,
     {"take enter", "take leave"}, {}},
    {"AnsiFilesDropped",
     DragCase::kAnsiFiles,
     DROPEFFECT_COPY,
     {kTake},
     DROPEFFECT_COPY,
     {"take enter", "take drop at 60,100"},
     utf8Of(kAnsiPatches)},
    {"TextWithoutFilesIsTakenByNoView", DragCase::kTextOnly, kAnyEffect, {kTakeRefused}, DROPEFFECT_NONE, {}, {}},
    {"ASourceThatOnlyMovesIsRefused", DragCase::kWideFiles, DROPEFFECT_MOVE, {kTakeRefused}, DROPEFFECT_NONE, {}, {}},
};

// GoogleTest finds this by its name and shows the case's name in place of its raw bytes.
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

std::unique_ptr<DragData> dataFor(DragCase::Holding holding) {
    switch (holding) {
    case DragCase::kWideFiles:
        return std::make_unique<DragData>(CF_HDROP, winehost::hdropOf(widePathsOf(kLibrary)));
    case DragCase::kAnsiFiles:
        return std::make_unique<DragData>(CF_HDROP, winehost::ansiHdropOf(utf8Of(kAnsiPatches)));
    case DragCase::kTextOnly:
        break;
    }
    // The text spells a path from the library, so what makes the views refuse it is the format and
    // not the content.
    return std::make_unique<DragData>(CF_UNICODETEXT, winehost::unicodeTextOf(L"Z:\\tmp\\Библиотека\\Тёплый пэд.repatch"));
}

// What every drag case uses: the host's window with the editor open in it, and the drag source
// beside it. Made once, as Wine takes about two seconds to take each window away.
struct Desk {
    // Relies on the order of the members below: heard, the host's window and effect are all ready
    // before editor, which uses them.
    Desk() : effect(std::make_unique<RecordingEffect>()), editor(new DropEditor(effect.get(), heard)) {
        editor->open(host.handle());
    }
    // Runs before the members go, so the frame is closed while its host window, the record and OLE
    // are still there.
    ~Desk() { editor->close(); }
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    OleSession ole;  // first in, last out, for the drag source as for the frame
    Heard heard;
    HostWindow host{kHostPlace};
    DragSourceWindow source{kSourceArea};
    std::unique_ptr<RecordingEffect> effect;
    DropEditor* editor;  // owned by effect
};

class Win32Drop : public ::testing::TestWithParam<DragCase> {
protected:
    static void SetUpTestSuite() { desk_ = std::make_unique<Desk>(); }
    static void TearDownTestSuite() { desk_.reset(); }
    // Stops the test if the frame's window is missing, as the drag would then have nothing to land
    // on.
    void SetUp() override {
        ASSERT_NE(desk_->host.frame(), nullptr);
        // Cleared in place, because the views hold a reference to this very object.
        desk_->heard = Heard{};
    }

    static inline std::unique_ptr<Desk> desk_;
};

TEST_P(Win32Drop, TheViewUnderThePointerAnswersARealDrag) {
    const DragCase& c = GetParam();
    const std::unique_ptr<DragData> data = dataFor(c.holding);
    DragSource source;
    DragSourceWindow& window = desk_->source;
    window.arm(*data, source, c.allowed);
    // Handles messages still waiting before the hand starts, so they do not mix with the drag.
    pumpMessages();

    // Only the flag is atomic. The text is written before the flag is set and read after join(),
    // so it needs no lock.
    std::atomic<bool> done = false;
    std::string failure;
    // The pointer has to be moved from another thread, as this one is held inside DoDragDrop while
    // the drag lasts.
    std::thread hand([&] {
        failure = dragAlong(window, source, c.path);
        done = true;
    });
    pumpUntil(done);
    hand.join();
    // Handles what the release left in the queue, so it does not run into the next case.
    pumpMessages();

    EXPECT_EQ(failure, "");
    EXPECT_TRUE(window.finished()) << "DoDragDrop never returned";
    // Expected for refused drags as well: it says that the button was released, while the refusal
    // shows in the effect.
    EXPECT_EQ(window.result(), DRAGDROP_S_DROP);
    // Compared by name, so a failure prints words and not numbers.
    EXPECT_EQ(winehost::effectName(window.effect()), winehost::effectName(c.effect));
    const Heard& heard = desk_->heard;
    EXPECT_EQ(heard.events, c.events);
    const auto dragged = utf8Of(c.holding == DragCase::kAnsiFiles ? kAnsiPatches : kLibrary);
    // Every enter must bring the complete list, in order. Where no view was entered the loop has
    // nothing to check, and the events above cover that.
    for (const auto& entered : heard.enteredWith) EXPECT_EQ(entered, dragged);
    if (c.dropped.empty()) {
        EXPECT_TRUE(heard.dropped.empty());
    } else {
        EXPECT_EQ(heard.dropped, std::vector<std::vector<std::string>>{c.dropped});
    }
    // One reference is the test's own. More would mean that OLE or the frame still holds the
    // object after the drag.
    EXPECT_EQ(data->references(), 1) << "OLE let go of the data";
    EXPECT_EQ(source.references(), 1) << "OLE let go of the drop source";
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drags, Win32Drop, ::testing::ValuesIn(kDragCases),
                         [](const ::testing::TestParamInfo<DragCase>& test) { return std::string(test.param.name); });

// The windows' thread dawdling over each mouse move it takes, as a thread on a loaded machine does.
LRESULT CALLBACK slowMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_MOUSEMOVE) Sleep(100);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The X server reports a move of the pointer into a window to the thread of that window, late
// when the thread is slow. Wine's X driver drops such a report only when that thread made the
// move; else the report put the cursor back where it had been sent before, for a moment.
TEST(Win32DropPointer, APointerMovedOnNeverGoesBackWhereItWasBefore) {
    winehost::DragSourceWindow window{kSourceArea};
    const POINT first{kSourceArea.left + 10, kSourceArea.top + 10};
    const POINT beyond{kSourceArea.right + 200, kSourceArea.bottom + 300};  // over no window of ours
    HHOOK slow = SetWindowsHookExA(WH_MOUSE, slowMouseHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(slow, nullptr);
    std::atomic<bool> done = false;
    std::string failure;
    std::vector<POINT> wentBack;
    std::thread hand([&] {
        try {
            window.movePointerTo(first);
            window.movePointerTo(beyond);
            const ULONGLONG lateReportsRead = GetTickCount64() + 1500;
            while (GetTickCount64() < lateReportsRead) {
                POINT at{};
                GetCursorPos(&at);
                if (at.x != beyond.x || at.y != beyond.y) wentBack.push_back(at);
                Sleep(1);
            }
        } catch (const NeverHappened& e) {
            failure = e.what();
        }
        done = true;
    });
    pumpUntil(done);
    hand.join();
    UnhookWindowsHookEx(slow);

    EXPECT_EQ(failure, "");
    ASSERT_TRUE(wentBack.empty()) << "the cursor, once at " << beyond.x << "," << beyond.y << ", was seen elsewhere "
                                  << wentBack.size() << " time(s), first at " << wentBack.front().x << ","
                                  << wentBack.front().y;
}

// A drop target of the test's own, to learn whether a window is registered.
class ProbeTarget final : public IDropTarget, public winehost::HeldObject {
public:
    // Follows the COM rules: an unknown interface gives a null pointer and E_NOINTERFACE, and a
    // known one is counted before it is handed out.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id != IID_IUnknown && id != IID_IDropTarget) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return release(); }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override { return refuse(effect); }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override { return refuse(effect); }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override { return refuse(effect); }

private:
    static HRESULT refuse(DWORD* effect) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
};

// Whether the frame window was still registered once its own WM_DESTROY handling was done.
struct AfterDestroy {
    // Static, because a window procedure is a plain function and gets no object of the test's.
    // kitProcedure and probe must be set before the window is destroyed.
    static inline WNDPROC kitProcedure = nullptr;
    static inline ProbeTarget* probe = nullptr;
    // Starts as E_PENDING, so a WM_DESTROY that never came cannot be taken for S_OK.
    static inline HRESULT registering = E_PENDING;

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // The kit's procedure goes first, so the attempt below sees the state it leaves behind.
        const LRESULT result = CallWindowProcA(kitProcedure, window, message, wParam, lParam);
        if (message == WM_DESTROY) {
            registering = RegisterDragDrop(window, probe);
            // Takes the probe's registration back while the window still exists, which makes OLE
            // drop its reference to the probe.
            if (registering == S_OK) RevokeDragDrop(window);
        }
        return result;
    }
};

TEST(Win32DropRegistration, AHostThatDestroysItsWindowBeforeClosingTheEditorLeavesNoRegistration) {
    const OleSession ole;
    Heard heard;
    auto effect = std::make_unique<RecordingEffect>();
    auto* editor = new DropEditor(effect.get(), heard);
    HostWindow host{kHostPlace};
    editor->open(host.handle());
    const HWND frame = host.frame();
    ASSERT_NE(frame, nullptr);
    ProbeTarget probe;
    EXPECT_EQ(RegisterDragDrop(frame, &probe), DRAGDROP_E_ALREADYREGISTERED) << "the open frame takes drops";

    AfterDestroy::probe = &probe;
    AfterDestroy::kitProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfterDestroy::procedure)));
    host.destroy();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(AfterDestroy::registering, S_OK) << "the frame was still registered after its WM_DESTROY";
    EXPECT_EQ(probe.references(), 1) << "OLE let go of the probe";

    editor->close();  // the kit's own close, after the host's window has gone
    EXPECT_EQ(editor->getFrame(), nullptr);

    HostWindow another{kHostPlace};
    editor->open(another.handle());
    ASSERT_NE(another.frame(), nullptr);
    EXPECT_EQ(RegisterDragDrop(another.frame(), &probe), DRAGDROP_E_ALREADYREGISTERED) << "a new frame takes drops";
    editor->close();
}

}  // namespace
}  // namespace murik::kit::testing
