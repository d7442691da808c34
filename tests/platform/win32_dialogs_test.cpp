// The Win32 platform on real dialogs: a second thread plays the user, finding each dialog the
// way a person sees it and answering it through its controls.

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "plugin_batch/source_selection.h"
#include "tests/support/desktop.h"

namespace murik::platform {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = std::chrono::milliseconds(60s);  // a first dialog once took over 20 s on a loaded machine

using winehost::dialogWith;
using winehost::labelsName;
using winehost::messageBoxText;
using winehost::NeverHappened;
using winehost::openChild;
using winehost::selectedLabels;
using winehost::textOf;
using winehost::visibleChildOfClass;
using winehost::waitForWindow;
using winehost::waitUntil;

// A new folder of this process's own, on the drive itself rather than in the temporary folder:
// the tests running beside this one keep changing that, and the folder browser tells the folders
// on the way apart by their times.
std::string freshFolder() {
    const std::string stem = "C:\\murik-dialogs-" + std::to_string(GetCurrentProcessId()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string folder = stem + std::to_string(attempt);
        if (CreateDirectoryA(folder.c_str(), nullptr)) return folder;
    }
    throw std::runtime_error("no folder " + stem + "N could be made");
}

// Sets a folder's access time back past a day: Linux then notes a new one at its next reading,
// as for a folder that changed since it was last read.
void unreadForLong(const std::string& folder) {
    const HANDLE handle = CreateFileA(folder.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    SYSTEMTIME longAgo{};
    longAgo.wYear = 2000;
    longAgo.wMonth = 1;
    longAgo.wDay = 1;
    FILETIME accessed{};
    const bool set = handle != INVALID_HANDLE_VALUE && SystemTimeToFileTime(&longAgo, &accessed) &&
                     SetFileTime(handle, nullptr, &accessed, nullptr);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!set) throw std::runtime_error("cannot set the access time of " + folder);
}

// Cancels whatever dialog is still up, so that a test that failed does not hang.
void dismissDialogs() {
    EnumWindows(
        [](HWND window, LPARAM) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() && winehost::classOf(window) == "#32770")
                PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        },
        0);
}

void touch(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(file);
}

class RealDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OleInitialize(nullptr); }
    static void TearDownTestSuite() { OleUninitialize(); }

    void SetUp() override {
        folder_ = freshFolder();
        for (const char* name : {"A.repatch", "B.repatch"}) touch(folder_ + "\\" + name);
        CreateDirectoryA((folder_ + "\\Out").c_str(), nullptr);
    }
    void TearDown() override {
        finishActing();
        // the open dialog makes the folder it returns from the current one, which cannot go
        SetCurrentDirectoryA("C:\\");
        for (const char* name : {"A.repatch", "B.repatch"}) DeleteFileA((folder_ + "\\" + name).c_str());
        RemoveDirectoryA((folder_ + "\\Out").c_str());
        RemoveDirectoryA(folder_.c_str());
    }

    // The user's side runs on its own thread while the dialog blocks this one; what it never
    // saw is reported once the dialog has returned.
    void actAsUser(std::function<void()> steps) {
        user_ = std::thread([this, steps = std::move(steps)] {
            try {
                steps();
            } catch (const NeverHappened& missing) {
                missed_ = missing.what();
                dismissDialogs();
            }
        });
    }
    void finishActing() {
        if (user_.joinable()) user_.join();
        EXPECT_EQ(missed_, "");
    }

    ChooseFilesRequest openRequest() const { return {"Select Files", "*.repatch", folder_}; }

    void typeIntoOpenDialog(const std::string& names) {
        HWND dialog = waitForWindow("the open dialog", [] { return FindWindowA(nullptr, "Select Files"); }, kPatience);
        HWND edit = waitForWindow("the open dialog's file name box",
                                  [dialog] { return visibleChildOfClass(dialog, "Edit"); }, kPatience);
        winehost::typeInto(edit, names);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }

    std::string folder_;
    std::thread user_;
    std::string missed_;
};

TEST_F(RealDialogs, OneFileComesBackAsItsFullPath) {
    actAsUser([this] { typeIntoOpenDialog("A.repatch"); });
    const FileChoice choice = systemPlatform().chooseFiles(openRequest());
    ASSERT_EQ(choice.outcome, FileChoice::Outcome::chosen);
    EXPECT_EQ(choice.paths, std::vector<std::string>{folder_ + "\\A.repatch"});
}

TEST_F(RealDialogs, SeveralFilesComeBackAsTheirFullPaths) {
    actAsUser([this] { typeIntoOpenDialog("\"A.repatch\" \"B.repatch\""); });
    const FileChoice choice = systemPlatform().chooseFiles(openRequest());
    ASSERT_EQ(choice.outcome, FileChoice::Outcome::chosen);
    EXPECT_EQ(choice.paths, (std::vector<std::string>{folder_ + "\\A.repatch", folder_ + "\\B.repatch"}));
}

// Files made for one test in a folder of their own, gone with it.
class Files {
public:
    Files(const std::string& folder, std::vector<std::string> names) : folder_(folder), names_(std::move(names)) {
        CreateDirectoryW(winehost::wideOf(folder_).c_str(), nullptr);
        for (const std::string& name : names_) {
            HANDLE file = CreateFileW(winehost::wideOf(folder_ + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            CloseHandle(file);
        }
    }
    ~Files() {
        for (const std::string& name : names_) DeleteFileW(winehost::wideOf(folder_ + "\\" + name).c_str());
        RemoveDirectoryW(winehost::wideOf(folder_).c_str());
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    const std::vector<std::string>& names() const { return names_; }
    // The names as a person types several into the dialog: each in quotes, a blank between.
    std::string typed() const {
        std::string text;
        for (const std::string& name : names_) text += (text.empty() ? "\"" : " \"") + name + "\"";
        return text;
    }

private:
    std::string folder_;
    std::vector<std::string> names_;
};

TEST_F(RealDialogs, NamesOutsideTheCodePageComeBackAsUtf8) {
    const Files cyrillic(folder_ + "\\Тёплые", {"Бас Тёплый.repatch", "Пэд 🎹.repatch"});
    ChooseFilesRequest request = openRequest();
    request.startFolder = folder_ + "\\Тёплые";
    actAsUser([&] { typeIntoOpenDialog(cyrillic.typed()); });
    const FileChoice choice = systemPlatform().chooseFiles(request);
    ASSERT_EQ(choice.outcome, FileChoice::Outcome::chosen);
    EXPECT_EQ(choice.paths, (std::vector<std::string>{request.startFolder + "\\Бас Тёплый.repatch",
                                                      request.startFolder + "\\Пэд 🎹.repatch"}));
}

// The names of files for a folder, each of nearly a full path's length there.
std::vector<std::string> longNames(const std::string& folder, int first, int count) {
    std::vector<std::string> names;
    for (int i = first; i < first + count; ++i) {
        const std::string number = std::to_string(1000 + i);
        names.push_back(number + std::string(254 - folder.size() - 1 - number.size() - 8, 'x') + ".repatch");
    }
    return names;
}

// 256 names of nearly a full path's length each, chosen in the plug-in's own dialog: far more
// than the 5000 characters of old could hold.
TEST_F(RealDialogs, TwoHundredFiftySixLongNamesReachThePlugIn) {
    const std::string folder = folder_ + "\\many";
    const std::vector<std::string> names = longNames(folder, 0, 256);
    const Files many(folder, names);
    const auto batch = std::make_unique<BatchState>();
    batch->bankDirectory = folder;
    actAsUser([&] { typeIntoOpenDialog(many.typed()); });
    selectSourceFiles(*batch);
    ASSERT_EQ(batch->sourceCount, 256);
    EXPECT_TRUE(batch->refusedSources.empty());
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(batch->sourcePaths[i], folder + "\\" + names[i]);
        EXPECT_EQ(batch->sourcePaths[i].size(), 254u);  // each full path fits its 255-character field
    }
}

// Names beyond what the dialog can hand back (Wine copies them all past its buffer) are told.
TEST_F(RealDialogs, MoreLongNamesThanTheDialogHoldsAreToldAsTooMany) {
    const std::string folder = folder_ + "\\many";
    const Files many(folder, longNames(folder, 0, 320));
    actAsUser([&] { typeIntoOpenDialog(many.typed()); });
    ChooseFilesRequest request = openRequest();
    request.startFolder = folder;
    EXPECT_EQ(systemPlatform().chooseFiles(request).outcome, FileChoice::Outcome::tooMany);
}

TEST_F(RealDialogs, CancelIsTold) {
    actAsUser([] {
        HWND dialog = waitForWindow("the open dialog", [] { return FindWindowA(nullptr, "Select Files"); }, kPatience);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(systemPlatform().chooseFiles(openRequest()).outcome, FileChoice::Outcome::cancelled);
}

std::optional<std::string> browseFrom(const std::string& folder) {
    return systemPlatform().chooseFolder({"Select Folder", folder});
}

// Waits until the browser shows path selected; what it showed last lands in shown.
void waitForSelected(HWND tree, const std::string& path, std::vector<std::string>& shown) {
    waitUntil("the folder browser to select " + path, [&] { return labelsName(shown = selectedLabels(tree), path); },
              kPatience);
}

struct FolderBrowser {
    HWND window;
    HWND tree;
};

FolderBrowser waitForFolderBrowser() {
    HWND browser = waitForWindow("the folder browser", [] { return dialogWith("SysTreeView32"); }, kPatience);
    return {browser, visibleChildOfClass(browser, "SysTreeView32")};
}

TEST_F(RealDialogs, TheFolderBrowserOpensOnTheGivenFolderAndReturnsTheChosenOne) {
    std::vector<std::string> preselected;
    actAsUser([this, &preselected] {
        const FolderBrowser browser = waitForFolderBrowser();
        waitForSelected(browser.tree, folder_, preselected);
        // the musician opens the folder and clicks its subfolder
        openChild(browser.tree, "Out", kPatience);
        PostMessageA(browser.window, WM_COMMAND, IDOK, 0);
    });
    const std::optional<std::string> chosen = browseFrom(folder_);
    finishActing();
    EXPECT_TRUE(labelsName(preselected, folder_)) << winehost::joined(preselected);
    EXPECT_EQ(chosen, std::optional<std::string>(folder_ + "\\Out"));
}

// The label of the tree's selected folder as Windows holds it, in UTF-8.
std::string selectedWideLabel(HWND tree) {
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    wchar_t text[MAX_PATH] = {};
    TVITEMW query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = MAX_PATH;
    if (item == nullptr || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) return {};
    return winehost::utf8Of(text);
}

TEST_F(RealDialogs, TheFolderBrowserPreselectsAndReturnsAFolderOutsideTheCodePage) {
    const Files cyrillic(folder_ + "\\Тёплые пэды", {});
    actAsUser([] {
        const FolderBrowser browser = waitForFolderBrowser();
        waitUntil("the Cyrillic folder preselected", [&] { return selectedWideLabel(browser.tree) == "Тёплые пэды"; },
                  kPatience);
        PostMessageA(browser.window, WM_COMMAND, IDOK, 0);
    });
    const std::optional<std::string> chosen = browseFrom(folder_ + "\\Тёплые пэды");
    finishActing();
    EXPECT_EQ(chosen, std::optional<std::string>(folder_ + "\\Тёплые пэды"));
}

// Looking a path up, Wine's browser reads each folder on the way, and Linux notes a new access
// time for one that changed, or went unread for a day, since it was last read; the browser then
// holds other times for it than those it looked up.
TEST_F(RealDialogs, TheFolderBrowserOpensOnTheGivenFolderBelowOneUnreadForLong) {
    const std::string given = folder_ + "\\Out";
    unreadForLong(folder_);
    std::vector<std::string> preselected;
    actAsUser([&] {
        const FolderBrowser browser = waitForFolderBrowser();
        waitForSelected(browser.tree, given, preselected);
        PostMessageA(browser.window, WM_COMMAND, IDOK, 0);
    });
    const std::optional<std::string> chosen = browseFrom(given);
    finishActing();
    EXPECT_TRUE(labelsName(preselected, given)) << winehost::joined(preselected);
    EXPECT_EQ(chosen, std::optional<std::string>(given));
}

TEST_F(RealDialogs, AMessageBoxShowsItsTextUnderAnEmptyCaption) {
    std::string text;
    std::string caption = "not read";
    actAsUser([&] {
        HWND box = waitForWindow("the message box", [] { return dialogWith("Static"); }, kPatience);
        text = messageBoxText(box);
        caption = textOf(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    systemPlatform().messageBox("Started Converting");
    finishActing();
    EXPECT_EQ(text, "Started Converting");
    EXPECT_EQ(caption, "");
}

}  // namespace
}  // namespace murik::platform
