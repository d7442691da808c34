// A VST 2.4 host under Wine with a person at the screen. The host's user-interface thread
// opens the editor and runs the message loop; its audio thread processes blocks all along;
// a third thread plays the musician, through real mouse input and the real dialogs only.
//
//   test_host.exe open-close DLL ARTEFACTS
//       opens the editor, lets it idle while audio runs, and closes it
//   test_host.exe musician DLL ARTEFACTS PATCH_FOLDER EXPORT_FOLDER SECOND_EXPORT_FOLDER
//       picks the five patches below in PATCH_FOLDER, picks EXPORT_FOLDER, converts, and
//       answers every box; then converts the second choice below into SECOND_EXPORT_FOLDER.
//       The presets and reports themselves are compared by the calling script
//
// Folders are Windows paths; a Unix path is taken as Z:\...

#include <windows.h>
#include <malloc.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/desktop.h"
#include "tests/support/host_log.h"
#include "vst_host.h"

namespace murik::winehost {
namespace {

using namespace std::chrono_literals;

// The patches the calling script makes: an example as it is, one with an out-of-range step
// (a diagnostic box "2"), one with a value that is no number (no preset, in the summary), one
// named outside the ANSI code page, and one whose older preset is read-only (kept, in the
// summary). Names are UTF-8.
constexpr const char* kCleanPatch = "Warm Pad.repatch";
constexpr const char* kDiagnosticPatch = "Odd.repatch";
constexpr const char* kFailingPatch = "Broken.repatch";
constexpr const char* kCyrillicPatch = "Бас Тёплый.repatch";
constexpr const char* kLockedPatch = "Locked.repatch";
constexpr const char* kFailureReason =
    ": invalid stoi argument (field 6, line 24): line 24 holds \"abc\" where a whole number belongs";
constexpr const char* kLockedReason = ": could not write Locked.fxp: the preset is read-only: a read-only preset of "
                                      "that name stands there and was kept; its earlier preset Locked.fxp is kept as it was";
constexpr const char* kReportName = "Murik RE Converter report.txt";

// The second run's choice, a row per chosen patch: names alike in their first 24 characters
// but for case, which the file system ignores, so the later preset is renamed. renamedTo is the
// name it gets then (empty when it keeps its own), wanted the file that holds the one it would
// have had, as the run spelled it.
struct SecondChoice {
    const char* patch;
    const char* renamedTo;
    const char* wanted;
};
constexpr SecondChoice kSecondChoice[] = {
    {"Brightness Lead Version 2 A.repatch", "", ""},
    {"BRIGHTNESS LEAD VERSION 2 B.repatch", "BRIGHTNESS LEAD VERS (2).fxp", "Brightness Lead Version .fxp"},
};

constexpr VstInt32 kControlTag = 9999;

// The editor's layout in its window: a point inside each push button, and the two bars the
// displays draw on, inside the displays (right and bottom exclusive).
constexpr POINT kSourceFilesButton{39, 110};
constexpr POINT kExportFolderButton{39, 210};
constexpr POINT kConvertButton{39, 310};
constexpr RECT kFileBar{30, 141, 563, 166};
constexpr RECT kFolderBar{30, 241, 563, 266};
constexpr int kTextLeft = 29;  // the displays' left edge
constexpr int kInset = 3;      // how far inside it the first glyph's ink may start
constexpr const char* kDisplayFace = "Arial";
constexpr int kDisplayCharacterHeight = 11;
constexpr int kIdleCallsWhileLooking = 3;

// Each patience is well over three times what its wait takes on a loaded machine (the whole
// musician run: about 30 s alone, 130 s loaded), so that running out of it means a fault.
constexpr auto kDialogPatience = 60s;   // a fresh prefix starts the shell slowly
constexpr auto kClosePatience = 45s;    // Wine needs about 2 s to withdraw a window without a manager
constexpr auto kDisplayPatience = 15s;
constexpr auto kQuietAfterLastBox = 700ms;
constexpr std::chrono::seconds kOverallPatience = 450s;
constexpr int kEditorLeft = 0;
constexpr int kEditorTop = 0;

std::string artefactPath(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

// One press of a push button as the musician sees it, with the moments that the host's edit
// notifications are judged against.
struct Press {
    std::string button;
    std::size_t dialogs = 0;       // the dialogs and message boxes the press is to open
    std::uint64_t pressed = 0;     // just before the button went down
    std::uint64_t released = 0;    // just before the button went up
};

class Musician {
public:
    Musician(Host& host, std::string artefacts) : host_(host), artefacts_(std::move(artefacts)) {}

    // Throws NeverHappened when something never shows; everything else is noted as a failure.
    virtual void play() = 0;
    virtual ~Musician() = default;

    const std::vector<Press>& presses() const { return presses_; }

protected:
    HWND editor() {
        return waitForWindow("the editor's window inside the host window",
                             [this] {
                                 HWND w = host_.editorWindow();
                                 return w != nullptr && IsWindowVisible(w) ? w : nullptr;
                             },
                             kDialogPatience);
    }

    POINT onScreen(POINT inEditor) {
        ClientToScreen(editor(), &inEditor);
        return inEditor;
    }

    Press& press(const std::string& button, POINT inEditor, std::size_t dialogs) {
        const POINT at = onScreen(inEditor);
        moveCursorOnto(at, button);
        const HWND under = WindowFromPoint(at);
        if (under != editor())
            throw NeverHappened("the editor's window under the " + button + " button (found class " +
                                quoted(classOf(under)) + " there)");
        if (leftButtonIsDown()) throw NeverHappened("the left button up before pressing " + button);
        presses_.push_back({button, dialogs});
        presses_.back().pressed = nextSequence();
        say("pressing " + button);
        pressLeftButton();
        return presses_.back();
    }

    // The first window of a press is up. Like a person, the musician takes it in before
    // answering: long enough for the host's idle timer to fire inside the modal loop.
    void lookAt(const Press& p) {
        const int before = host_.editorIdleCalls();
        waitUntil("the host's editor idle to go on while the window of " + p.button + " is open",
                  [this, before] { return host_.editorIdleCalls() >= before + kIdleCallsWhileLooking; },
                  kDisplayPatience);
    }

    // The press loop polls the asynchronous key state, so the button goes up only now that the
    // press's windows are gone.
    void release(Press& p) {
        p.released = nextSequence();
        say("releasing " + p.button);
        releaseLeftButton();
        const std::size_t number = presses_.size();
        waitUntil("audioMasterEndEdit after releasing " + p.button, [this, number] {
            std::size_t ends = 0;
            for (const HostCall& c : host_.calls()) ends += c.opcode == audioMasterEndEdit ? 1 : 0;
            return ends >= number;
        }, kClosePatience);
    }

    void waitClosed(HWND window, const std::string& what) { waitGone(window, what, kClosePatience); }

    // Waits until both displays show exactly the expected texts: their ink is the ink of the
    // same line drawn here in the displays' font, starting at the displays' left edge.
    Screenshot displaysShow(const std::string& files, const std::string& folder, const std::string& name) {
        Screenshot image;
        const auto deadline = std::chrono::steady_clock::now() + kDisplayPatience;
        bool shown = false;
        while (!shown && std::chrono::steady_clock::now() < deadline) {
            image = screenshot(editor());
            shown = shows(image, kFileBar, files).empty() && shows(image, kFolderBar, folder).empty();
            if (!shown) std::this_thread::sleep_for(50ms);
        }
        const std::string path = artefactPath(artefacts_, name);
        if (savePng(image, path))
            say("screenshot saved to " + path);
        else
            fail("cannot save the screenshot " + path);
        if (!shown) {
            const std::string fileProblem = shows(image, kFileBar, files);
            const std::string folderProblem = shows(image, kFolderBar, folder);
            if (!fileProblem.empty()) fail("the file display never showed " + quoted(files) + ": " + fileProblem);
            if (!folderProblem.empty())
                fail("the folder display never showed " + quoted(folder) + ": " + folderProblem);
        }
        return image;
    }

    // Empty when the bar shows the text, else what differs.
    static std::string shows(const Screenshot& image, const RECT& bar, const std::string& text) {
        const InkMask shown = inkIn(image, bar);
        const InkMask wanted = renderedInk(text, kDisplayFace, kDisplayCharacterHeight);
        const int differing = differingPixels(shown, wanted);
        if (shown.pixels() > 0 && differing == 0 && shown.left >= kTextLeft && shown.left <= kTextLeft + kInset)
            return {};
        return std::to_string(shown.pixels()) + " ink pixels in " + std::to_string(shown.width) + " x " +
               std::to_string(shown.height) + " at x " + std::to_string(shown.left) + ", the text has " +
               std::to_string(wanted.pixels()) + " in " + std::to_string(wanted.width) + " x " +
               std::to_string(wanted.height) + "; " + std::to_string(differing) + " pixels differ";
    }

    Host& host_;
    std::string artefacts_;
    std::vector<Press> presses_;
};

// Opens the editor, looks, and leaves: no press, so no edit and no dialog.
class LookingMusician final : public Musician {
public:
    using Musician::Musician;
    void play() override {
        editor();
        displaysShow("None", "None", "host-open-close.png");
        std::this_thread::sleep_for(1s);
    }
};

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : separator) + part;
    return out;
}

// The whole job from the plug-in's own window, twice.
class ConvertingMusician final : public Musician {
public:
    ConvertingMusician(Host& host, std::string artefacts, std::string patches, std::string exportFolder,
                       std::string secondExport)
        : Musician(host, std::move(artefacts)), patches_(std::move(patches)), export_(std::move(exportFolder)),
          secondExport_(std::move(secondExport)) {}

    void play() override {
        editor();
        displaysShow("None", "None", "end-to-end-1-before.png");
        const std::vector<std::string> first = {kCleanPatch, kDiagnosticPatch, kFailingPatch, kCyrillicPatch, kLockedPatch};
        pickPatches(first);
        pickExportFolder(export_);
        displaysShow(joined(first, ", "), export_, "end-to-end-2-chosen.png");
        convert({"Started Converting", "2", "Finished Converting", firstSummary()});
        // converting leaves both texts as they were
        displaysShow(joined(first, ", "), export_, "end-to-end-3-converted.png");

        std::vector<std::string> second;
        for (const SecondChoice& row : kSecondChoice) second.push_back(row.patch);
        pickPatches(second);
        pickExportFolder(secondExport_);
        convert({"Started Converting", "Finished Converting", secondSummary()});
        displaysShow(joined(second, ", "), secondExport_, "end-to-end-4-second-run.png");
    }

    const std::vector<std::string>& boxes() const { return boxes_; }

private:
    std::string firstSummary() const {
        // Odd.repatch has its value out of range; Broken and Locked fail
        return std::string("5 patches: 3 converted (1 with values out of range), 2 failed.\n\n2 failed:\n") + patches_ +
               "\\" + kFailingPatch + kFailureReason +
               "\n" + patches_ + "\\" + kLockedPatch + kLockedReason + "\n\nReport: " + export_ + "\\" + kReportName;
    }

    std::string secondSummary() const {
        std::vector<std::string> renamed;
        for (const SecondChoice& row : kSecondChoice)
            if (*row.renamedTo != '\0')
                renamed.push_back(patches_ + "\\" + row.patch + " -> " + row.renamedTo + " (" + row.wanted +
                                  " was taken by an earlier patch of this run)");
        const std::string count = std::to_string(renamed.size());
        return std::to_string(std::size(kSecondChoice)) + " patches: " + std::to_string(std::size(kSecondChoice)) +
               " converted (" + count + " renamed), 0 failed.\n\n" + count + " renamed:\n" + joined(renamed, "\n") +
               "\n\nReport: " + secondExport_ + "\\" + kReportName;
    }

    void pickPatches(const std::vector<std::string>& chosen) {
        Press& p = press("SET ORIGINAL FILE", kSourceFilesButton, 1);
        const HWND dialog = waitForWindow("the open-file dialog \"Select Files\"", [] {
            HWND d = FindWindowA(nullptr, "Select Files");
            return d != nullptr && IsWindowVisible(d) ? d : nullptr;
        }, kDialogPatience);
        lookAt(p);
        const HWND name = waitForWindow("the file name box of the open-file dialog",
                                        [dialog] { return visibleChildOfClass(dialog, "Edit"); }, kDialogPatience);
        // The dialog starts in the bank directory; typing a folder and OK goes there.
        typeInto(name, patches_);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        std::string shown;
        try {
            waitUntil("the open-file dialog to show the folder " + quoted(patches_), [&] {
                if (!IsWindow(dialog)) {
                    shown = "nothing: it closed, taking the folder for a file";
                    return false;
                }
                // the dialog is a wide one, whose messages carry UTF-16
                wchar_t folder[MAX_PATH] = {};
                SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
                shown = utf8Of(folder);
                return lstrcmpiW(folder, wideOf(patches_).c_str()) == 0;
            }, kDialogPatience);
        } catch (const NeverHappened& e) {
            throw NeverHappened(std::string(e.what()) + " (it shows " + (IsWindow(dialog) ? quoted(shown) : shown) +
                                ")");
        }
        typeInto(name, "\"" + joined(chosen, "\" \"") + "\"");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        waitClosed(dialog, "the open-file dialog");
        release(p);
    }

    void pickExportFolder(const std::string& folder) {
        Press& p = press("SET EXPORT FOLDER", kExportFolderButton, 1);
        // its title is not "Select Folder" (that is a label inside), but it alone holds a tree
        const HWND browser = waitForWindow("the folder browser", [] { return dialogWith("SysTreeView32"); },
                                           kDialogPatience);
        lookAt(p);
        const HWND tree = visibleChildOfClass(browser, "SysTreeView32");
        waitUntil("the folder browser to preselect a folder", [tree] { return !selectedLabels(tree).empty(); },
                  kDialogPatience);
        chooseFolder(browser, tree, folder, kDialogPatience);
        PostMessageA(browser, WM_COMMAND, IDOK, 0);
        waitClosed(browser, "the folder browser");
        release(p);
    }

    void convert(const std::vector<std::string>& expected) {
        Press& p = press("CONVERT", kConvertButton, expected.size());
        HWND previous = nullptr;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const HWND box = waitForWindow("message box " + quoted(expected[i]) + " (box " + std::to_string(i + 1) +
                                               " of the conversion)",
                                           [previous] {
                                               HWND b = dialogWith("Static");
                                               return b != previous ? b : nullptr;
                                           },
                                           kDialogPatience);
            if (i == 0) lookAt(p);
            boxes_.push_back(messageBoxText(box));
            say("message box " + std::to_string(i + 1) + ": " + quoted(boxes_.back()) + ", caption " +
                quoted(textOf(box)));
            check(textOf(box).empty(), "message box " + quoted(boxes_.back()) + " has the caption " +
                                           quoted(textOf(box)) + ", expected none");
            if (boxes_.back() != expected[i])
                fail("message box " + std::to_string(i + 1) + " says " + quoted(boxes_.back()) + ", expected " +
                     quoted(expected[i]));
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            waitClosed(box, "the message box " + quoted(boxes_.back()));
            previous = box;
        }
        // one more box would come now, before the press is over
        std::this_thread::sleep_for(kQuietAfterLastBox);
        if (HWND extra = dialogWith("Static")) {
            fail("an unexpected message box " + quoted(messageBoxText(extra)) + " appeared after the last");
            PostMessageA(extra, WM_COMMAND, IDOK, 0);
            waitClosed(extra, "the unexpected message box");
        }
        release(p);
    }

    std::string patches_;
    std::string export_;
    std::string secondExport_;
    std::vector<std::string> boxes_;
};

// The musician's thread stops at the first thing that never shows; the user-interface thread
// may then be inside a modal loop for good, so the process ends here.
void playOrGiveUp(Host& host, Musician& musician, const std::string& artefacts) {
    try {
        musician.play();
    } catch (const NeverHappened& e) {
        const std::string path = artefactPath(artefacts, "host-failure-screen.png");
        if (savePng(screenshot(GetDesktopWindow()), path)) say("the screen at the failure saved to " + path);
        giveUp(e.what());
    }
    host.requestQuit();
}

std::string opcodeName(VstInt32 opcode) { return opcode == audioMasterBeginEdit ? "begin" : "end"; }

// Each press: one begin-edit for 9999 after the button went down and before the first dialog
// of the press was made, one end-edit after the button went up and before the next press, and
// every dialog of the press made and destroyed in between; all on the user-interface thread.
void checkEdits(const std::vector<HostCall>& calls, const std::vector<WindowEvent>& windows,
                const std::vector<Press>& presses, DWORD uiThread) {
    std::vector<HostCall> edits;
    for (const HostCall& c : calls)
        if (c.opcode == audioMasterBeginEdit || c.opcode == audioMasterEndEdit) edits.push_back(c);
    check(edits.size() == 2 * presses.size(), "the host saw " + std::to_string(edits.size()) +
                                                  " begin/end-edit notifications for " +
                                                  std::to_string(presses.size()) + " presses, expected " +
                                                  std::to_string(2 * presses.size()));
    for (const HostCall& e : edits) {
        check(e.index == kControlTag, opcodeName(e.opcode) + "-edit with index " + std::to_string(e.index) +
                                          ", expected 9999");
        check(e.thread == uiThread, opcodeName(e.opcode) + "-edit came on thread " + std::to_string(e.thread) +
                                        ", not the user-interface thread " + std::to_string(uiThread));
    }
    std::vector<WindowEvent> dialogs;
    for (const WindowEvent& w : windows)
        if (w.className == "#32770") dialogs.push_back(w);
    const std::uint64_t firstPress = presses.empty() ? UINT64_MAX : presses.front().pressed;
    for (const WindowEvent& w : dialogs)
        check(w.sequence > firstPress, "a dialog was made before the first press");
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const Press& p = presses[i];
        const std::uint64_t next = i + 1 < presses.size() ? presses[i + 1].pressed : UINT64_MAX;
        std::vector<std::uint64_t> begins, ends;
        for (const HostCall& e : edits) {
            if (e.sequence <= p.pressed || e.sequence >= next) continue;
            (e.opcode == audioMasterBeginEdit ? begins : ends).push_back(e.sequence);
        }
        check(begins.size() == 1, p.button + ": " + std::to_string(begins.size()) + " begin-edits, expected 1");
        check(ends.size() == 1, p.button + ": " + std::to_string(ends.size()) + " end-edits, expected 1");
        if (begins.size() != 1 || ends.size() != 1) continue;
        check(ends[0] > p.released, p.button + ": the end-edit came before the button went up");
        std::size_t made = 0;
        for (const WindowEvent& w : dialogs) {
            if (!w.created || w.sequence <= p.pressed || w.sequence >= next) continue;
            ++made;
            check(w.sequence > begins[0], p.button + ": a dialog was made before the begin-edit");
            check(w.sequence < p.released, p.button + ": a dialog was made after the button went up");
            const auto gone = std::find_if(dialogs.begin(), dialogs.end(), [&w](const WindowEvent& d) {
                return !d.created && d.window == w.window && d.sequence > w.sequence;
            });
            check(gone != dialogs.end() && gone->sequence < ends[0],
                  p.button + ": a dialog was still there at the end-edit");
        }
        check(made == p.dialogs, p.button + ": " + std::to_string(made) + " dialogs and message boxes were made, " +
                                     "expected " + std::to_string(p.dialogs));
    }
}

// Audio went through untouched all along, also while each press held the user-interface thread.
void checkAudio(const AudioReport& audio, const std::vector<HostCall>& calls, const std::vector<Press>& presses,
                DWORD uiThread) {
    check(audio.blocks.size() >= 50, "only " + std::to_string(audio.blocks.size()) + " audio blocks were processed");
    check(audio.wrongFrames == 0, std::to_string(audio.wrongFrames) + " frames came out different from their input");
    check(audio.eventBlocks > 0, "no MIDI events were sent");
    for (const Press& p : presses) {
        const auto during = std::count_if(audio.blocks.begin(), audio.blocks.end(), [&p](std::uint64_t b) {
            return b > p.pressed && b < p.released;
        });
        check(during > 0, "no audio block was processed while " + p.button + " was held");
    }
    std::size_t times = 0;
    for (const HostCall& c : calls) {
        if (c.opcode != audioMasterGetTime) continue;
        ++times;
        check(c.thread != uiThread, "audioMasterGetTime was asked on the user-interface thread");
    }
    check(times >= audio.blocks.size(), "the plug-in asked for the time " + std::to_string(times) + " times in " +
                                            std::to_string(audio.blocks.size()) + " blocks");
    std::size_t unknown = 0;
    for (const HostCall& c : calls) {
        switch (c.opcode) {
        case audioMasterVersion:
        case audioMasterIdle:
        case audioMasterWantMidi:
        case audioMasterGetTime:
        case audioMasterUpdateDisplay:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
            break;
        default:
            ++unknown;
            say("note: host callback opcode " + std::to_string(c.opcode) + " index " + std::to_string(c.index));
        }
    }
    check(unknown == 0, std::to_string(unknown) + " host callbacks with opcodes the plug-in does not use");
}

// The C run-time heap's bytes in use; the plug-in allocates from the same msvcrt heap as this host.
std::size_t heapBytesInUse() {
    _HEAPINFO entry{};
    std::size_t used = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY) used += entry._size;
    return used;
}

void closeAndReopen(Host& host, int times) {
    for (int i = 0; i < times; ++i) {
        host.dispatch(effEditClose);
        host.dispatch(effEditOpen, 0, 0, host.hostWindow());
        host.dispatch(effEditIdle);
        host.dispatch(effEditIdle);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
}

// Closing and reopening the editor a hundred times through the host interface leaks neither
// GDI objects nor memory; a first round lets caches fill.
void checkReopening(Host& host) {
    constexpr int kTimes = 100;
    closeAndReopen(host, 10);
    const int gdiBefore = liveGdiObjects();
    const std::size_t heapBefore = heapBytesInUse();
    closeAndReopen(host, kTimes);
    const int gdiAfter = liveGdiObjects();
    const std::size_t heapAfter = heapBytesInUse();
    check(gdiAfter <= gdiBefore, "GDI objects grew from " + std::to_string(gdiBefore) + " to " +
                                     std::to_string(gdiAfter) + " over " + std::to_string(kTimes) + " reopenings");
    check(heapAfter <= heapBefore + 4096, "the heap grew from " + std::to_string(heapBefore) + " to " +
                                              std::to_string(heapAfter) + " bytes over " + std::to_string(kTimes) +
                                              " reopenings");
    say("reopened the editor " + std::to_string(kTimes) + " times: " + std::to_string(gdiAfter) +
        " GDI objects, " + std::to_string(heapAfter) + " heap bytes in use");
}

int usage() {
    std::printf("usage: test_host.exe open-close DLL ARTEFACTS\n"
                "       test_host.exe musician DLL ARTEFACTS PATCH_FOLDER EXPORT_FOLDER SECOND_EXPORT_FOLDER\n");
    return 2;
}

int run(int argc, char** argv) {
    if (argc < 4) return usage();
    const std::string mode = argv[1];
    if (!((mode == "open-close" && argc == 4) || (mode == "musician" && argc == 7))) return usage();
    const std::string artefacts = windowsPath(argv[3]);
    CreateDirectoryA(artefacts.c_str(), nullptr);
    const auto started = std::chrono::steady_clock::now();
    // every wait has its own patience; this bounds the whole run should the user-interface
    // thread hang where no wait can see it
    startWatchdog(kOverallPatience, artefactPath(artefacts, "host-timeout-screen.png"));

    say("loading " + std::string(argv[2]));
    Host host(argv[2]);
    std::unique_ptr<Musician> musician;
    ConvertingMusician* converting = nullptr;
    if (mode == "open-close") {
        musician = std::make_unique<LookingMusician>(host, artefacts);
    } else {
        auto m = std::make_unique<ConvertingMusician>(host, artefacts, windowsPath(argv[4]), windowsPath(argv[5]),
                                                      windowsPath(argv[6]));
        converting = m.get();
        musician = std::move(m);
    }
    say("opening the editor");
    host.openEditor(kEditorLeft, kEditorTop);
    // before the audio thread starts, whose report grows on the same heap
    if (mode == "open-close") checkReopening(host);
    host.startAudio();
    std::thread player([&] { playOrGiveUp(host, *musician, artefacts); });
    host.runMessageLoop();
    player.join();
    host.stopAudio();

    const std::vector<HostCall> calls = host.calls();
    checkEdits(calls, host.windowEvents(), musician->presses(), host.uiThread());
    checkAudio(host.audio(), calls, musician->presses(), host.uiThread());
    check(host.editorIdleCalls() >= 20, "the editor had only " + std::to_string(host.editorIdleCalls()) +
                                            " idle calls");
    if (converting != nullptr) check(converting->boxes().size() == 7, "the two conversions showed " +
                                                                          std::to_string(converting->boxes().size()) +
                                                                          " message boxes, expected 7");
    host.shutDown();

    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    say("test_host " + mode + ": " + std::to_string(musician->presses().size()) + " presses, " +
        std::to_string(host.audio().blocks.size()) + " audio blocks, " + std::to_string(host.editorIdleCalls()) +
        " idle calls, " + std::to_string(seconds) + " s");
    return verdict("test_host", mode);
}

}  // namespace
}  // namespace murik::winehost

int main(int argc, char** argv) { return murik::winehost::run(argc, argv); }
