// A VST 2.4 host under Wine with a musician who moves a whole library into Murik: a real OLE drag
// of the library folder (and a file that is no patch) onto the editor's source display, then of
// the export folder onto the export display, twice, then CONVERT by a real click; during the run
// the library is dragged over the editor once more, and the editor must refuse it. The host's
// own thread runs its message loop and idle timer all along; audio runs on a thread of its own.
//
//   library_host.exe convert DLL ARTEFACTS LIBRARY JUNK EXPORT PATCHES OTHER FAILED OUT_OF_RANGE RENAMED
//       the whole gesture, with the displays, CONVERT's look, the drags' answers, the two boxes
//       and the host's idle checked; the
//       numbers are what the library holds (make_library.py), JUNK a file beside it that is no
//       patch; the presets and the report are compared by the calling script
//   library_host.exe benchmark DLL ARTEFACTS LIBRARY - EXPORT PATCHES OTHER FAILED OUT_OF_RANGE RENAMED
//       the library alone dropped and converted, with no screenshots, printing "plugin_ms=N":
//       the run's time from the start box's answer to the last box
//
// Folders are Windows paths; a Unix path is taken as Z:\...

#include <windows.h>
#include <ole2.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/desktop.h"
#include "tests/support/drag_doubles.h"
#include "tests/support/host_log.h"
#include "vst_host.h"

namespace murik::winehost {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The editor's layout in its window, and the displays' bars (right and bottom exclusive).
constexpr POINT kConvertButton{39, 310};
constexpr POINT kOnSourceDisplay{300, 152};
constexpr POINT kOnExportDisplay{300, 252};
constexpr POINT kOnTitle{300, 24};
constexpr RECT kFileBar{30, 141, 563, 166};
constexpr RECT kFolderBar{30, 241, 563, 266};
constexpr RECT kDragSourceArea{700, 100, 820, 220};
constexpr std::uint32_t kConvertReleased = 0x6F1D1C;  // the button image's upper half
constexpr const char* kDisplayFace = "Arial";
constexpr int kDisplayCharacterHeight = 11;
constexpr const char* kReportName = "Murik RE Converter report.txt";

// Each patience is well over three times what its wait takes on a loaded machine.
constexpr auto kWindowPatience = 60s;
constexpr auto kClosePatience = 45s;
constexpr auto kDisplayPatience = 60s;    // a scan of thousands of patches comes first
constexpr auto kRunPatience = 240s;
constexpr auto kQuietAfterLastBox = 700ms;
constexpr auto kOverallPatience = 400s;
constexpr int kIdleCallsDuringTheRun = 10;

// "1,834", as the plug-in counts.
std::string grouped(long long number) {
    const std::string digits = std::to_string(number);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string lastPartOf(const std::string& folder) { return folder.substr(folder.find_last_of('\\') + 1); }

// What the library holds, as make_library.py told the calling script.
struct Library {
    std::string folder;
    std::string junk;  // a file beside it that is no patch, dropped with it; empty for none
    long long patches = 0, other = 0, failed = 0, outOfRange = 0, renamed = 0;

    std::vector<std::string> dragged() const {
        if (junk.empty()) return {folder};
        return {folder, junk};
    }
    std::string choiceText() const {
        const long long ignored = other + (junk.empty() ? 0 : 1);
        return grouped(patches) + " patches from " + lastPartOf(folder) +
               (ignored == 0 ? "" : " (" + grouped(ignored) + (ignored == 1 ? " other file" : " other files") + " ignored)");
    }
    // What the file display tells once the run is over.
    std::string outcomeText() const {
        return grouped(patches - failed) + " converted" + (failed == 0 ? "" : ", " + grouped(failed) + " failed") +
               ": see the report in the export folder";
    }
    std::string finishedText(const std::string& exportFolder) const {
        std::string of = renamed == 0 ? "" : grouped(renamed) + " renamed";
        if (outOfRange != 0) of += (of.empty() ? "" : ", ") + grouped(outOfRange) + " with values out of range";
        return "Finished Converting\n\n" + grouped(patches) + " patches: " + grouped(patches - failed) + " converted" +
               (of.empty() ? "" : " (" + of + ")") + ", " + grouped(failed) + " failed.\n\nReport: " + exportFolder +
               "\\" + kReportName;
    }
};

class Musician {
public:
    Musician(Host& host, DragSourceWindow& dragSource, std::string artefacts, Library library, std::string exportFolder)
        : host_(host), dragSource_(dragSource), artefacts_(std::move(artefacts)), library_(std::move(library)),
          export_(std::move(exportFolder)) {}

    // Throws NeverHappened when something never shows; everything else is noted as a failure.
    void play(bool checking) {
        checking_ = checking;
        editor();
        if (checking_) displaysShow("None", "None", "library-1-before.png");
        // the export display takes one folder, so the library with a file beside it is refused there
        std::vector<Waypoint> path{{"the source display", kOnSourceDisplay, DROPEFFECT_COPY}};
        if (!library_.junk.empty()) path.insert(path.begin(), {"the export display", kOnExportDisplay, DROPEFFECT_NONE});
        drag(library_.dragged(), path);
        displaysShow(library_.choiceText(), "None", checking_ ? "library-2-sources-dropped.png" : "");
        drag({export_}, {{"the source display", kOnSourceDisplay, DROPEFFECT_COPY},
                         {"the export display", kOnExportDisplay, DROPEFFECT_COPY}});
        displaysShow(library_.choiceText(), export_, checking_ ? "library-3-folder-dropped.png" : "");
        if (checking_) {
            say("the same folder once more, straight after");
            drag({export_}, {{"the export display", kOnExportDisplay, DROPEFFECT_COPY}});
            displaysShow(library_.choiceText(), export_, "");
            // The displays show no change, so the editor's next idle, where it takes a drop, is
            // waited for: a person's click comes later than that. Pressed before it, CONVERT ran
            // and the drop was taken only after the run, which wiped the run's outcome.
            const int idleCalls = host_.editorIdleCalls();
            waitUntil("the editor's idle to take the drop", [&] { return host_.editorIdleCalls() >= idleCalls + 2; },
                      kWindowPatience);
        }
        convert();
        if (checking_) {
            displaysShow(library_.outcomeText(), export_, "library-5-after.png");
            convertLooksReleased(screenshot(editor()), "after the run");
        }
    }

    double runMilliseconds() const { return runMilliseconds_; }

private:
    struct Waypoint {
        const char* over;
        POINT inEditor;
        DWORD told;  // what the drag source must hear there
    };

    HWND editor() {
        return waitForWindow("the editor's window inside the host window", [this] {
            HWND w = host_.editorWindow();
            return w != nullptr && IsWindowVisible(w) ? w : nullptr;
        }, kWindowPatience);
    }

    POINT onScreen(POINT inEditor) {
        ClientToScreen(editor(), &inEditor);
        return inEditor;
    }

    // The hand: press on the drag source, move along the waypoints, release at the last one,
    // where the drag source must hear `dropped`.
    void drag(const std::vector<std::string>& paths, const std::vector<Waypoint>& path,
              DWORD dropped = DROPEFFECT_COPY) {
        std::vector<std::wstring> widePaths;
        for (const std::string& dragged : paths) widePaths.push_back(wideOf(dragged));
        DragData data(CF_HDROP, hdropOf(widePaths));
        DragSource feedback;
        dragSource_.arm(data, feedback);
        dragSource_.movePointerTo(dragSource_.centre());
        say("dragging " + quoted(paths.front()) + (paths.size() > 1 ? " and more" : ""));
        pressLeftButton();
        waitUntil("the drag starting", [this] { return dragSource_.dragging(); }, kWindowPatience);
        for (const Waypoint& point : path) {
            const POINT at = onScreen(point.inEditor);
            dragSource_.movePointerTo(at);
            try {
                waitUntil("the drag source being told " + effectName(point.told) + " over " + point.over, [&] {
                    const DragSource::Feedback told = feedback.last();
                    return told.at.x == at.x && told.at.y == at.y && told.effect == point.told;
                }, 5s);
            } catch (const NeverHappened& e) {
                const DragSource::Feedback told = feedback.last();
                releaseLeftButton();
                throw NeverHappened(std::string(e.what()) + "; it was last told " + effectName(told.effect) + " at " +
                                    std::to_string(told.at.x) + "," + std::to_string(told.at.y));
            }
        }
        releaseLeftButton();
        waitUntil("DoDragDrop returning", [this] { return dragSource_.finished(); }, kWindowPatience);
        if (dragSource_.effect() != dropped)
            fail("the drop over " + std::string(path.back().over) + " ended with " + effectName(dragSource_.effect()) +
                 ", expected " + effectName(dropped));
        if (data.references() != 1 || feedback.references() != 1) fail("OLE kept a reference to the drag's objects");
    }

    // Waits until both displays show exactly the expected texts (their ink is that of the same
    // line drawn here in the displays' font); a screenshot named `name` is kept unless it is empty.
    void displaysShow(const std::string& files, const std::string& folder, const std::string& name) {
        Screenshot image;
        std::string problem = "nothing was looked at";
        const auto deadline = Clock::now() + kDisplayPatience;
        while (!problem.empty() && Clock::now() < deadline) {
            image = screenshot(editor());
            problem = shows(image, kFileBar, files) + shows(image, kFolderBar, folder);
            if (!problem.empty()) std::this_thread::sleep_for(50ms);
        }
        keep(image, name);
        if (!problem.empty())
            fail("the displays never showed " + quoted(files) + " and " + quoted(folder) + ": " + problem);
    }

    void keep(const Screenshot& image, const std::string& name) {
        if (name.empty()) return;
        const std::string path = artefacts_ + "\\" + name;
        if (savePng(image, path)) say("screenshot saved to " + path);
        else fail("cannot save the screenshot " + path);
    }

    // Empty when the bar shows the text, else what differs.
    static std::string shows(const Screenshot& image, const RECT& bar, const std::string& text) {
        const InkMask shown = inkIn(image, bar);
        const int differing = differingPixels(shown, renderedInk(text, kDisplayFace, kDisplayCharacterHeight));
        if (shown.pixels() > 0 && differing == 0) return {};
        return quoted(text) + ": " + std::to_string(differing) + " pixels differ; ";
    }

    HWND box(const std::string& what, HWND previous, std::chrono::seconds patience) {
        return waitForWindow(what, [previous] {
            HWND b = dialogWith("Static");
            return b != previous ? b : nullptr;
        }, patience);
    }

    // Returns when OK was posted: the box's call may return before Wine has withdrawn it.
    Clock::time_point answer(HWND shown, const std::string& expected, int number) {
        const std::string text = messageBoxText(shown);
        say("message box " + std::to_string(number) + ": " + quoted(text));
        if (checking_ && text != expected)
            fail("message box " + std::to_string(number) + " says " + quoted(text) + ", expected " + quoted(expected));
        const auto answered = Clock::now();
        PostMessageA(shown, WM_COMMAND, IDOK, 0);
        waitGone(shown, "the message box", kClosePatience);
        return answered;
    }

    // A click on CONVERT: the start box opens while the button is held; the person answers it
    // and lets go, and the run goes on until the last box.
    void convert() {
        moveCursorOnto(onScreen(kConvertButton), "CONVERT");
        say("pressing CONVERT");
        pressLeftButton();
        const HWND started = box("the box \"Started Converting\"", nullptr, kWindowPatience);
        // the run is timed from the answer, so its time is never less than it took
        const int idleBefore = host_.editorIdleCalls();
        const auto runStarted = answer(started, "Started Converting", 1);
        releaseLeftButton();
        if (checking_) {
            progressShows();
            dragIsRefusedDuringTheRun();
        }
        const HWND finished = box("the last box of the run", started, std::chrono::duration_cast<std::chrono::seconds>(kRunPatience));
        runMilliseconds_ = std::chrono::duration<double, std::milli>(Clock::now() - runStarted).count();
        const int idleDuring = host_.editorIdleCalls() - idleBefore;
        say("the run took " + std::to_string(static_cast<long long>(runMilliseconds_)) + " ms; the host's idle ran " +
            std::to_string(idleDuring) + " times meanwhile");
        if (checking_ && idleDuring < kIdleCallsDuringTheRun)
            fail("the host's idle ran only " + std::to_string(idleDuring) + " times during the run");
        answer(finished, library_.finishedText(export_), 2);
        std::this_thread::sleep_for(kQuietAfterLastBox);
        if (HWND extra = dialogWith("Static")) {
            fail("an unexpected message box " + quoted(messageBoxText(extra)) + " appeared after the last");
            PostMessageA(extra, WM_COMMAND, IDOK, 0);
        }
    }

    // During the run the file display counts the patches and says how to stop:
    // "Converting N of TOTAL: press CONVERT to stop" for some N; CONVERT, the stop, looks as always.
    void progressShows() {
        const std::string total = " of " + grouped(library_.patches) + ": press CONVERT to stop";
        const auto deadline = Clock::now() + kDisplayPatience;
        while (Clock::now() < deadline && dialogWith("Static") == nullptr) {
            const Screenshot image = screenshot(editor());
            const InkMask shown = inkIn(image, kFileBar);
            for (long long n = 1; n <= library_.patches && shown.pixels() > 0; ++n) {
                const std::string text = "Converting " + grouped(n) + total;
                if (differingPixels(shown, renderedInk(text, kDisplayFace, kDisplayCharacterHeight)) != 0) continue;
                say("the file display shows " + quoted(text));
                keep(image, "library-4-during.png");
                convertLooksReleased(image, "during the run");
                return;
            }
        }
        fail("the file display never showed \"Converting N" + total + "\" during the run");
    }

    void convertLooksReleased(const Screenshot& image, const std::string& when) {
        const std::uint32_t shown = image.at(kConvertButton.x, kConvertButton.y) & 0xFFFFFF;
        if (shown != kConvertReleased)
            fail("CONVERT shows " + std::to_string(shown) + " " + when + ", not its released image");
    }

    // A drag during the run hears no: the pointer shows the no-drop sign, and the drop is refused.
    void dragIsRefusedDuringTheRun() {
        say("dragging the library over the editor during the run");
        drag(library_.dragged(), {{"the title", kOnTitle, DROPEFFECT_NONE},
                                  {"the source display", kOnSourceDisplay, DROPEFFECT_NONE}},
             DROPEFFECT_NONE);
    }

    Host& host_;
    DragSourceWindow& dragSource_;
    std::string artefacts_;
    Library library_;
    std::string export_;
    bool checking_ = true;
    double runMilliseconds_ = 0;
};

int usage() {
    std::printf("usage: library_host.exe convert|benchmark DLL ARTEFACTS LIBRARY JUNK|- EXPORT PATCHES OTHER FAILED "
                "OUT_OF_RANGE RENAMED\n");
    return 2;
}

int run(int argc, char** argv) {
    if (argc != 12) return usage();
    const std::string mode = argv[1];
    const bool checking = mode == "convert";
    if (!checking && mode != "benchmark") return usage();
    const std::string artefacts = windowsPath(argv[3]);
    const std::string junk = argv[5];
    const Library library{windowsPath(argv[4]), junk == "-" ? std::string() : windowsPath(junk), std::stoll(argv[7]),
                          std::stoll(argv[8]), std::stoll(argv[9]), std::stoll(argv[10]), std::stoll(argv[11])};
    const std::string exportFolder = windowsPath(argv[6]);
    CreateDirectoryA(artefacts.c_str(), nullptr);
    // every wait has its own patience; this bounds the whole run should the user-interface
    // thread hang where no wait can see it
    startWatchdog(kOverallPatience, artefacts + "\\library-timeout-screen.png");
    OleInitialize(nullptr);  // DoDragDrop runs on this thread
    Host host(argv[2]);
    host.openEditor(0, 0);
    DragSourceWindow dragSource(kDragSourceArea);
    host.startAudio();
    Musician musician(host, dragSource, artefacts, library, exportFolder);
    std::thread player([&] {
        try {
            musician.play(checking);
        } catch (const NeverHappened& e) {
            giveUp(e.what());
        }
        host.requestQuit();
    });
    host.runMessageLoop();
    player.join();
    host.stopAudio();
    const AudioReport audio = host.audio();
    if (audio.wrongFrames != 0) fail(std::to_string(audio.wrongFrames) + " frames came out different from their input");
    host.shutDown();
    OleUninitialize();
    if (!checking) std::printf("plugin_ms=%lld\n", static_cast<long long>(musician.runMilliseconds()));
    return verdict("library_host", mode);
}

}  // namespace
}  // namespace murik::winehost

int main(int argc, char** argv) { return murik::winehost::run(argc, argv); }
