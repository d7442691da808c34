// The setup program's pages driven as a person does, with the buttons of its window; a screenshot
// of each page is kept in ARTEFACTS (setup-N-PAGE.png).
//   setup_pages_test install SETUP PLUGIN_SHOWN PLUGIN_CHOSEN PROGRAM_SHOWN PROGRAM_CHOSEN REFUSED DLL ARTEFACTS
//     the welcome says to close the host; the licence page shows the MIT licence; the VST folder page
//     shows PLUGIN_SHOWN as it is, says what the folder is, has a Browse dialog of its own words and
//     the space of DLL alone; REFUSED and a relative path are refused there with a box saying why,
//     and the page stays; PLUGIN_CHOSEN is taken; the program folder page shows PROGRAM_SHOWN and
//     another space, and PROGRAM_CHOSEN is taken with Next; the summary names both folders, and its
//     button is Install; the finish page names the DLL's folder and says to rescan, and opens the guide.
//   setup_pages_test remembered SETUP VERSION_LINE PLUGIN_SHOWN PROGRAM_SHOWN PLUGIN_MOVED ARTEFACTS
//     the welcome says VERSION_LINE; the two folder pages show the folders of the last installation
//     as they are (no backslash after them); with PLUGIN_MOVED chosen, the summary says the plug-in
//     moves there from PLUGIN_SHOWN; then setup is cancelled.
//   setup_pages_test in-use SETUP PLUGIN
//     with the installed PLUGIN loaded here, as a host holds it, setup says it is in use and
//     offers to retry; once it is let go, Retry finishes the installation.
//   setup_pages_test downgrade SETUP ARTEFACTS
//     an older setup over a newer installation asks first; No ends it with status 2.
//   setup_pages_test uninstall UNINSTALLER PLUGIN ARTEFACTS
//     the uninstaller's confirm page names PLUGIN and the program folder; then it is cancelled.
// Texts are UTF-8. Exit status 0 when all is as expected, else 1 with the reasons printed.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/desktop.h"
#include "tests/support/wide_arguments.h"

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
constexpr int kBrowse = 1001;
constexpr int kSpaceRequired = 1023;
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
    enum class Opens { window, box };
    explicit Setup(const std::wstring& program, Opens opens = Opens::window, const std::wstring& arguments = L"") {
        std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
            throw NeverHappened("the setup program did not start (error " + std::to_string(GetLastError()) + ")");
        }
        if (opens == Opens::window) {
            window_ = waitForWindow("the setup window", [this] { return topLevel(process_.dwProcessId, L"#32770"); }, kPatience);
        }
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
    // every text the page shows, its controls' in order
    std::string pageText() const {
        std::string text;
        EnumChildWindows(
            page(),
            [](HWND child, LPARAM data) -> BOOL {
                if (IsWindowVisible(child)) *reinterpret_cast<std::string*>(data) += utf8Of(textOf(child).c_str()) + "\n";
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&text));
        return text;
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

const std::string kLicenceHeader = "Licence";
const std::string kPluginHeader = "VST plug-in folder";
const std::string kProgramHeader = "Program folder";
const std::string kSummaryHeader = "Ready to install";

bool says(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void showsFolder(const Setup& setup, const std::string& page, const std::string& expected) {
    const std::string shown = setup.folder();
    check(shown == expected, "the " + page + " page shows '" + shown + "', expected '" + expected + "'");
}

// The folder given is refused with a box that says why, and the page stays for another choice.
void refuses(const Setup& setup, const std::string& folder, const std::string& why) {
    setup.chooseFolder(folder);
    setup.press(kNext);
    const HWND box = setup.box();
    const std::string said = murik::winehost::messageBoxText(box);
    check(says(said, folder) && says(said, "cannot be used") && says(said, why) && says(said, "choose another folder"),
          "the box for the refused folder '" + folder + "' says: " + said);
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
void saveScreenshot(HWND window, HWND page, const std::string& artefacts, const std::string& name) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(300);
    const murik::winehost::Screenshot shot = murik::winehost::screenshot(window);
    check(shot.width > 150 && shot.height > 80, "the screenshot of " + name + " is empty");
    RECT area{};
    GetWindowRect(page, &area);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
    check(darkPixelsIn(shot, area) > 200, "the screenshot of " + name + " shows no text");
    const std::string path = artefacts + "\\" + name + ".png";
    check(murik::winehost::savePng(shot, path), "cannot write " + path);
    std::printf("%s: %s\n", name.c_str(), path.c_str());
}

void saveScreenshot(const Setup& setup, const std::string& artefacts, const std::string& name) {
    saveScreenshot(setup.window(), setup.page() != nullptr ? setup.page() : setup.window(), artefacts, name);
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

// "Space required: 1.9 MB" in KB.
double spaceShown(const Setup& setup) {
    const std::string text = textOf(setup.page(), kSpaceRequired);
    double amount = 0;
    char unit[8] = "";
    if (std::sscanf(text.c_str(), "Space required: %lf %7s", &amount, unit) != 2) return -1;
    return std::string(unit) == "MB" ? amount * 1024 : std::string(unit) == "GB" ? amount * 1024 * 1024 : amount;
}

// The Browse dialog of the page says, in its own words, what to choose; it is cancelled.
void browseSays(const Setup& setup, const std::string& words, const std::string& artefacts) {
    setup.press(kBrowse);
    const HWND browser = setup.box();
    std::string said;
    EnumChildWindows(
        browser,
        [](HWND child, LPARAM data) -> BOOL {
            if (murik::winehost::classOf(child) == "Static") *reinterpret_cast<std::string*>(data) += utf8Of(textOf(child).c_str()) + "\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&said));
    check(says(said, words), "the VST folder page's Browse dialog says: " + said);
    saveScreenshot(browser, browser, artefacts, "setup-3b-vst-folder-browse");
    PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
    waitUntil("the Browse dialog to close", [&] { return !IsWindow(browser) || !IsWindowVisible(browser); }, kPatience);
}

void finishes(const Setup& setup, const std::string& pluginFolder, const std::string& artefacts);

void install(const std::vector<std::string>& a) {
    const std::string& artefacts = a[9];
    const Setup setup(wideOf(a[2]));
    waitUntil("the welcome page", [&] { return setup.page() != nullptr && says(setup.pageText(), "Close your VST host"); }, kPatience);
    check(says(setup.pageText(), "This installs Murik RE Converter 1.6.2."), "the welcome page says: " + setup.pageText());
    saveScreenshot(setup, artefacts, "setup-1-welcome");

    setup.next(kLicenceHeader);
    waitUntil("the licence's text", [&] { return says(setup.pageText(), "MIT License"); }, kPatience);
    check(says(setup.pageText(), "Copyright (c) 2026 Tolvane") && setup.buttonText(kNext) == "I &Agree",
          "the licence page says: " + setup.pageText() + " with the button " + setup.buttonText(kNext));
    saveScreenshot(setup, artefacts, "setup-2-licence");

    setup.next(kPluginHeader);
    showsFolder(setup, kPluginHeader, a[3]);
    const std::string said = textOf(setup.page(), kPageText);
    check(says(said, "your VST host scans") && says(said, "a later installation starts from"), "the VST folder page says: " + said);
    const double dll = static_cast<double>(std::filesystem::file_size(std::filesystem::path(wideOf(a[8])))) / 1024;
    const double pluginSpace = spaceShown(setup);
    check(pluginSpace > dll * 0.9 - 100 && pluginSpace < dll * 1.1 + 100,
          "the VST folder page shows " + textOf(setup.page(), kSpaceRequired) + " for a DLL of " + std::to_string(dll) + " KB");
    saveScreenshot(setup, artefacts, "setup-3-vst-folder");
    browseSays(setup, "Select the folder your VST host scans for VST 2 plug-ins", artefacts);
    refuses(setup, a[7], "a file of that name is in the way");
    refuses(setup, "VST Plugins", "not a full path; give the whole path, from the drive on (C:\\...)");
    setup.chooseFolder(a[4]);

    setup.next(kProgramHeader);
    showsFolder(setup, kProgramHeader, a[5]);
    check(setup.buttonText(kNext) == "&Next >", "the program folder page's button is " + setup.buttonText(kNext));
    const double programSpace = spaceShown(setup);
    check(programSpace > 0 && programSpace != pluginSpace, "the program folder page shows " +
                                                               textOf(setup.page(), kSpaceRequired) + ", as the VST folder page");
    saveScreenshot(setup, artefacts, "setup-4-program-folder");
    setup.chooseFolder(a[6]);

    setup.next(kSummaryHeader);
    const std::string summary = setup.pageText();
    check(says(summary, a[4]) && says(summary, a[6]) && says(summary, "Send To") && says(summary, "Convert with Murik RE Converter") &&
              says(summary, "Start menu"),
          "the summary says: " + summary);
    check(setup.buttonText(kNext) == "&Install", "the summary's button is " + setup.buttonText(kNext));
    saveScreenshot(setup, artefacts, "setup-5-summary");
    setup.press(kNext);
    finishes(setup, a[4], artefacts);
}

// The finish page names the plug-in's folder and says to rescan; its Finish opens the guide.
void finishes(const Setup& setup, const std::string& pluginFolder, const std::string& artefacts) {
    waitUntil("the finish page", [&] { return setup.buttonText(kNext) == "&Finish"; }, kPatience);
    if (!artefacts.empty()) {
        const std::string said = setup.pageText();
        check(says(said, "Murik_RE_Converter.dll is in " + pluginFolder) && says(said, "rescan"), "the finish page says: " + said);
        saveScreenshot(setup, artefacts, "setup-6-finish");
    }
    setup.press(kNext);
    check(setup.ended() == 0, "setup did not end with status 0");
    guideOpened();
}

void remembered(const std::vector<std::string>& a) {
    const Setup setup(wideOf(a[2]));
    waitUntil("the welcome page", [&] { return setup.page() != nullptr && says(setup.pageText(), "Close your VST host"); }, kPatience);
    check(says(setup.pageText(), a[3]), "the welcome page of a second setup says: " + setup.pageText());
    setup.next(kLicenceHeader);
    setup.next(kPluginHeader);
    showsFolder(setup, kPluginHeader, a[4]);
    setup.chooseFolder(a[6]);
    setup.next(kProgramHeader);
    showsFolder(setup, kProgramHeader, a[5]);
    setup.next(kSummaryHeader);
    const std::string summary = setup.pageText();
    check(says(summary, a[6]) && says(summary, "moved from " + a[4]), "the summary of a move says: " + summary);
    saveScreenshot(setup, a[7], "setup-5b-summary-of-a-move");
    setup.press(kCancel);
    PostMessageW(setup.box(), WM_COMMAND, IDYES, 0);
    check(setup.ended() != 0, "a cancelled setup ended with status 0");
}

void inUse(const std::vector<std::string>& a) {
    const HMODULE held = LoadLibraryW(wideOf(a[3]).c_str());
    if (held == nullptr) throw NeverHappened("the installed plug-in did not load");
    const Setup setup(wideOf(a[2]));
    setup.next(kLicenceHeader);
    setup.next(kPluginHeader);
    setup.next(kProgramHeader);
    setup.next(kSummaryHeader);
    setup.press(kNext);
    const HWND box = setup.box();
    const std::string said = murik::winehost::messageBoxText(box);
    check(says(said, "is in use") && says(said, "Retry"), "the box for a plug-in in use says: " + said);
    FreeLibrary(held);
    PostMessageW(box, WM_COMMAND, IDRETRY, 0);
    finishes(setup, "", "");
}

void downgrade(const std::vector<std::string>& a) {
    const Setup setup(wideOf(a[2]), Setup::Opens::box);
    const HWND box = setup.box();
    const std::string said = murik::winehost::messageBoxText(box);
    check(says(said, "is installed, which is newer than") && says(said, "with the older"), "the downgrade box says: " + said);
    saveScreenshot(box, box, a[3], "setup-0-downgrade-asked");
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    check(setup.ended() == 2, "a downgrade refused on its box did not end with status 2");
}

void uninstallConfirms(const std::vector<std::string>& a) {
    const std::string folder = a[2].substr(0, a[2].find_last_of('\\'));
    // run in place (_?=), so that the window is this process's child's; cancelled, it removes nothing
    const Setup uninstaller(wideOf(a[2]), Setup::Opens::window, wideOf("_?=" + folder));
    waitUntil("the confirm page", [&] { return uninstaller.page() != nullptr && says(uninstaller.pageText(), "This removes"); },
              kPatience);
    const std::string said = uninstaller.pageText();
    check(says(said, a[3]) && says(said, folder), "the uninstaller's confirm page says: " + said);
    saveScreenshot(uninstaller, a[4], "uninstall-1-confirm");
    uninstaller.press(kCancel);
    uninstaller.ended();
}

}  // namespace

int main() {
    std::vector<std::string> arguments;
    for (const std::wstring& argument : murik::test::wideArguments()) arguments.push_back(utf8Of(argument.c_str()));
    const std::size_t count = arguments.size();
    try {
        if (count == 10 && arguments[1] == "install") {
            install(arguments);
        } else if (count == 8 && arguments[1] == "remembered") {
            remembered(arguments);
        } else if (count == 4 && arguments[1] == "in-use") {
            inUse(arguments);
        } else if (count == 4 && arguments[1] == "downgrade") {
            downgrade(arguments);
        } else if (count == 5 && arguments[1] == "uninstall") {
            uninstallConfirms(arguments);
        } else {
            std::printf("usage: setup_pages_test install SETUP PLUGIN_SHOWN PLUGIN_CHOSEN PROGRAM_SHOWN PROGRAM_CHOSEN "
                        "REFUSED DLL ARTEFACTS | remembered SETUP VERSION_LINE PLUGIN_SHOWN PROGRAM_SHOWN PLUGIN_MOVED ARTEFACTS | in-use SETUP PLUGIN | "
                        "downgrade SETUP ARTEFACTS | uninstall UNINSTALLER PLUGIN ARTEFACTS\n");
            return 2;
        }
    } catch (const NeverHappened& never) {
        std::printf("FAIL: %s\n%s\n", never.what(), murik::winehost::describeWindows().c_str());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
