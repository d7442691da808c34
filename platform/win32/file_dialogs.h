#pragma once
// The Windows open-file dialog and folder browser behind chooseFiles and chooseFolder: their
// flags, buffers, result forms and Wine workarounds, and nothing of them outside this room.

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace murik::platform {

// OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT: several files in a folder that
// exists; the files themselves need not.
inline constexpr DWORD kOpenFlags = 0x00080A00;
// BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE
inline constexpr UINT kBrowseFlags = 0x49;

// Room for a folder and 256 names of a full path's length each (UTF-16 units): a source list
// holds 256, so its limit is met before the dialog's.
inline constexpr std::size_t kOpenDialogCharacters = 257 * 260;

// The open dialog's arguments and the memory they point into; the buffer also keeps room past
// nMaxFile for Wine, which copies every chosen name whatever nMaxFile says.
class OpenDialog {
public:
    explicit OpenDialog(const ChooseFilesRequest& request);
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;

    const OPENFILENAMEW& arguments() const { return arguments_; }
    FileChoice run();

private:
    std::wstring filter_;
    std::wstring startFolder_;
    std::wstring title_;
    std::wstring defaultExtension_;
    std::vector<wchar_t> result_;
    OPENFILENAMEW arguments_{};
};

// The dialog's result text as paths. One file: its full path, fileOffset inside it. Several: the
// folder, each name after it, every one NUL-terminated, and an empty name; each path is the
// folder, a backslash and the name, so a drive root's ("C:\") gets two in a row.
std::vector<std::string> chosenPaths(std::wstring_view text, std::size_t fileOffset);

// The folder browser's arguments and the buffer that holds the start folder for the callback.
class FolderBrowser {
public:
    explicit FolderBrowser(const ChooseFolderRequest& request);
    FolderBrowser(const FolderBrowser&) = delete;
    FolderBrowser& operator=(const FolderBrowser&) = delete;

    const BROWSEINFOW& arguments() const { return arguments_; }
    std::optional<std::string> run();

private:
    wchar_t startFolder_[MAX_PATH + 1] = {};
    std::wstring title_;
    BROWSEINFOW arguments_{};
};

// Preselects the folder whose path is the callback's data once the browser is up.
int CALLBACK browseCallback(HWND window, UINT message, LPARAM, LPARAM data);

}  // namespace murik::platform
