// The setup program's pages driven as a person does, with the buttons of its window.
//   setup_pages_test install SETUP PLUGIN_SHOWN PLUGIN_CHOSEN PROGRAM_SHOWN PROGRAM_CHOSEN REFUSED SCREENSHOT
//     welcome; the VST folder page shows PLUGIN_SHOWN and says what the folder is; REFUSED is
//     refused there with a box saying why, and the page stays; PLUGIN_CHOSEN is taken; the program
//     folder page shows PROGRAM_SHOWN and PROGRAM_CHOSEN is taken; the progress; the finish page
//     opens the user guide. SCREENSHOT is the VST folder page as a PNG.
//   setup_pages_test remembered SETUP PLUGIN_SHOWN PROGRAM_SHOWN
//     the two folder pages show the folders of the last installation; then setup is cancelled.
//   setup_pages_test in-use SETUP PLUGIN
//     with the installed PLUGIN loaded here, as a host holds it, setup says it is in use and
//     offers to retry; once it is let go, Retry finishes the installation.
// Texts are UTF-8. Exit status 0 when all is as expected, else 1 with the reasons printed.

#include <windows.h>
#include <shellapi.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/desktop.h"

namespace {

using murik::winehost::NeverHappened;
using murik::winehost::utf8Of;
using murik::winehost::waitForWindow;
using murik::winehost::waitUntil;
using murik::winehost::wideOf;
using namespace std::chrono_literals;

// The control ids of an NSIS window: its buttons, the page's header, and the directory page's text
// and folder box.
constexpr int kNext = 1;
constexpr int kCancel = 2;
constexpr int kHeader = 1037;
constexpr int kPageText = 1006;
constexpr int kFolderBox = 1019;
constexpr auto kPatience = 60s;  // well over three times a page on a loaded machine

int failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("FAIL: %s\n", what.c_str());
        ++failures;
    }
}

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::string textOf(HWND parent, int id) { return utf8Of(textOf(GetDlgItem(parent, id)).c_str()); }

struct Search {
    DWORD process;
    std::wstring className;
    HWND besides;
    HWND found = nullptr;
};

// A visible top-level window of the process and class but another than besides: the setup
// window, or one of its boxes.
HWND topLevel(DWORD process, const wchar_t* className, HWND besides = nullptr) {
    Search search{process, className, besides};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[64] = L"";
            GetClassNameW(window, name, 64);
            if (owner == s->process && window != s->besides && IsWindowVisible(window) && s->className == name) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class Setup {
public:
    explicit Setup(const std::wstring& program) {
        std::wstring commandLine = L"\"" + program + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
            throw NeverHappened("the setup program did not start (error " + std::to_string(GetLastError()) + ")");
        }
        window_ = waitForWindow("the setup window", [this] { return topLevel(process_.dwProcessId, L"#32770"); }, kPatience);
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;
    ~Setup() {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    HWND window() const { return window_; }
    // the page is a dialog of its own inside the window, laid over its placeholder
    HWND page() const {
        for (HWND child = FindWindowExW(window_, nullptr, L"#32770", nullptr); child != nullptr;
             child = FindWindowExW(window_, child, L"#32770", nullptr)) {
            if (IsWindowVisible(child)) return child;
        }
        return nullptr;
    }
    std::string header() const { return textOf(window_, kHeader); }
    std::string buttonText(int id) const { return textOf(window_, id); }

    void press(int id) const {
        PostMessageW(window_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window_, id)));
    }
    // Next, then the page that comes, told by its header.
    void next(const std::string& header) const {
        press(kNext);
        try {
            waitUntil("the page " + header, [&] { return this->header() == header && page() != nullptr; }, kPatience);
        } catch (const NeverHappened& never) {
            throw NeverHappened(std::string(never.what()) + "; the page shown is '" + this->header() + "'");
        }
    }
    HWND folderBox() const { return GetDlgItem(page(), kFolderBox); }
    std::string folder() const { return utf8Of(textOf(folderBox()).c_str()); }
    void chooseFolder(const std::string& folder) const {
        SendMessageW(folderBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wideOf(folder).c_str()));
    }
    HWND box() const {
        return waitForWindow("a message box", [this] { return topLevel(process_.dwProcessId, L"#32770", window_); }, kPatience);
    }
    DWORD ended() const {
        waitUntil("the end of setup", [this] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }, kPatience);
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

const std::string kPluginHeader = "VST plug-in folder";
const std::string kProgramHeader = "Program folder";

// NSIS shows a folder read from the registry with a backslash after it: the same folder.
void showsFolder(const Setup& setup, const std::string& page, const std::string& expected) {
    const std::string shown = setup.folder();
    check(shown == expected || shown == expected + "\\",
          "the " + page + " page shows '" + shown + "', expected '" + expected + "'");
}

// The folder given is refused with a box that says why, and the page stays for another choice.
void refuses(const Setup& setup, const std::string& folder) {
    setup.chooseFolder(folder);
    setup.press(kNext);
    const HWND box = setup.box();
    const std::string said = murik::winehost::messageBoxText(box);
    check(said.find(folder) != std::string::npos && said.find("cannot be used") != std::string::npos &&
              said.find("choose another folder") != std::string::npos,
          "the box for a refused folder says: " + said);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    waitUntil("the box to close", [&] { return !IsWindow(box) || !IsWindowVisible(box); }, kPatience);
    check(setup.header() == kPluginHeader, "after a refused folder the page is '" + setup.header() + "'");
}

// Dark pixels of an area: the page's black text.
int darkPixelsIn(const murik::winehost::Screenshot& shot, const RECT& area) {
    int count = 0;
    for (LONG y = area.top; y < area.bottom && y < shot.height; ++y) {
        for (LONG x = area.left; x < area.right && x < shot.width; ++x) {
            const std::uint32_t p = shot.at(x, y);
            count += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 0x50 ? 1 : 0;
        }
    }
    return count;
}

// Painted first: the page's controls belong to another process, which paints them in its own time.
void saveScreenshot(const Setup& setup, const std::string& path) {
    RedrawWindow(setup.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(300);
    const murik::winehost::Screenshot shot = murik::winehost::screenshot(setup.window());
    check(shot.width > 300 && shot.height > 200, "the screenshot of the setup window is empty");
    RECT pageText{};
    GetWindowRect(GetDlgItem(setup.page(), kPageText), &pageText);
    MapWindowPoints(nullptr, setup.window(), reinterpret_cast<POINT*>(&pageText), 2);
    check(darkPixelsIn(shot, pageText) > 200, "the screenshot shows no text where the page says what the folder is");
    check(murik::winehost::savePng(shot, path), "cannot write " + path);
    std::printf("the VST folder page: %s\n", path.c_str());
}

// Notepad (or what opens text files) shows the guide; it is closed again.
void guideOpened() {
    // the window's title names the file, with or without its extension
    const std::wstring title = L"User Guide";
    const HWND shown = waitForWindow(
        "the user guide's window",
        [&] {
            HWND found = nullptr;
            for (HWND w = GetTopWindow(nullptr); w != nullptr && found == nullptr; w = GetNextWindow(w, GW_HWNDNEXT)) {
                if (IsWindowVisible(w) && textOf(w).find(title) != std::wstring::npos) found = w;
            }
            return found;
        },
        kPatience);
    PostMessageW(shown, WM_CLOSE, 0, 0);
    // gone before the next step: its program works in the program folder, which it holds meanwhile
    waitUntil("the user guide's window to close", [&] { return !IsWindow(shown); }, kPatience);
}

void finishes(const Setup& setup);

void install(const std::vector<std::string>& a) {
    const Setup setup(wideOf(a[2]));
    setup.next(kPluginHeader);
    showsFolder(setup, kPluginHeader, a[3]);
    const std::string said = textOf(setup.page(), kPageText);
    check(said.find("your VST host scans") != std::string::npos && said.find("a later installation starts from") != std::string::npos,
          "the VST folder page says: " + said);
    saveScreenshot(setup, a[8]);
    refuses(setup, a[7]);
    setup.chooseFolder(a[4]);
    setup.next(kProgramHeader);
    showsFolder(setup, kProgramHeader, a[5]);
    setup.chooseFolder(a[6]);
    setup.press(kNext);
    finishes(setup);
}

// The finish page, whose Finish opens the guide.
void finishes(const Setup& setup) {
    waitUntil("the finish page", [&] { return setup.buttonText(kNext) == "&Finish"; }, kPatience);
    setup.press(kNext);
    check(setup.ended() == 0, "setup did not end with status 0");
    guideOpened();
}

void remembered(const std::vector<std::string>& a) {
    const Setup setup(wideOf(a[2]));
    setup.next(kPluginHeader);
    showsFolder(setup, kPluginHeader, a[3]);
    setup.next(kProgramHeader);
    showsFolder(setup, kProgramHeader, a[4]);
    setup.press(kCancel);
    PostMessageW(setup.box(), WM_COMMAND, IDYES, 0);
    check(setup.ended() != 0, "a cancelled setup ended with status 0");
}

void inUse(const std::vector<std::string>& a) {
    const HMODULE held = LoadLibraryW(wideOf(a[3]).c_str());
    if (held == nullptr) throw NeverHappened("the installed plug-in did not load");
    const Setup setup(wideOf(a[2]));
    setup.next(kPluginHeader);
    setup.next(kProgramHeader);
    setup.press(kNext);
    const HWND box = setup.box();
    const std::string said = murik::winehost::messageBoxText(box);
    check(said.find("is in use") != std::string::npos && said.find("Retry") != std::string::npos,
          "the box for a plug-in in use says: " + said);
    FreeLibrary(held);
    PostMessageW(box, WM_COMMAND, IDRETRY, 0);
    finishes(setup);
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(utf8Of(argv[i]));
    LocalFree(argv);
    try {
        if (count == 9 && arguments[1] == "install") {
            install(arguments);
        } else if (count == 5 && arguments[1] == "remembered") {
            remembered(arguments);
        } else if (count == 4 && arguments[1] == "in-use") {
            inUse(arguments);
        } else {
            std::printf("usage: setup_pages_test install SETUP PLUGIN_SHOWN PLUGIN_CHOSEN PROGRAM_SHOWN PROGRAM_CHOSEN "
                        "REFUSED SCREENSHOT | remembered SETUP PLUGIN_SHOWN PROGRAM_SHOWN | in-use SETUP PLUGIN\n");
            return 2;
        }
    } catch (const NeverHappened& never) {
        std::printf("FAIL: %s\n%s\n", never.what(), murik::winehost::describeWindows().c_str());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
