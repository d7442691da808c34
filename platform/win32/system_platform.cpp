#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/wide_text.h"

namespace murik::platform {
namespace {

// Wine's browser finds each folder on the way to a path by comparing it byte for byte, times
// included, with the folder as its tree read it. Looking the path up reads every folder on the
// way, and Linux notes a new access time for one that changed, or went unread for a day, since
// its last reading: the tree then holds other times than the lookup, and the browser opens
// elsewhere. Once every folder has been read here, the lookup moves no time.
void readFoldersOnTheWay(const std::wstring& path) {
    for (std::size_t end = path.find(L'\\');; end = path.find(L'\\', end + 1)) {
        const std::wstring folder = path.substr(0, end);
        if (!folder.empty()) {
            WIN32_FIND_DATAW entry;
            const HANDLE listing = FindFirstFileW((folder + L"\\*").c_str(), &entry);
            if (listing != INVALID_HANDLE_VALUE) FindClose(listing);
        }
        if (end == std::string::npos) return;
    }
}

}  // namespace

// Preselects the folder whose path is the callback's data once the browser is up.
int CALLBACK browseCallback(HWND window, UINT message, LPARAM, LPARAM data) {
    if (message == BFFM_INITIALIZED) {
        readFoldersOnTheWay(reinterpret_cast<const wchar_t*>(data));
        SendMessageW(window, BFFM_SETSELECTIONW, 1, data);
    }
    return 0;
}

namespace {

// Longer than any path the shell hands out for a folder.
constexpr DWORD kLongestPath = 32768;

// The dialog's text runs up to the first pair of NULs (several files) or the first NUL (one file).
std::size_t resultLength(const std::vector<wchar_t>& buffer) {
    std::size_t end = 0;
    while (end + 1 < buffer.size() && !(buffer[end] == L'\0' && buffer[end + 1] == L'\0')) ++end;
    return std::min(end + 2, buffer.size());
}

// The dialog counts in UTF-16 units; our text counts bytes of UTF-8.
OpenFilesResult chosenFiles(const std::vector<wchar_t>& buffer, WORD fileOffset) {
    OpenFilesResult result;
    result.status = OpenFilesResult::Status::chosen;
    const std::wstring_view text(buffer.data(), resultLength(buffer));
    result.text = utf8Of(text);
    result.fileOffset = utf8Of(text.substr(0, std::min<std::size_t>(fileOffset, text.size()))).size();
    return result;
}

class Win32Platform final : public Platform {
public:
    void messageBox(const std::string& text) override {
        MessageBoxW(nullptr, shownWideOf(text).c_str(), L"", MB_OK | MB_DEFBUTTON2);
    }

    // maxBytes counts UTF-16 units here, the terminator included, as the ANSI read counted bytes.
    std::string readUserSetting(const std::string& key, const std::string& value,
                                std::size_t maxBytes) override {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, shownWideOf(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return {};
        std::vector<wchar_t> buffer(maxBytes + 1, L'\0');
        DWORD size = static_cast<DWORD>(maxBytes * sizeof(wchar_t));
        DWORD type = 0;
        const LONG status = RegQueryValueExW(handle, shownWideOf(value).c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(buffer.data()), &size);
        RegCloseKey(handle);
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
        // the stored data need not carry its terminator; the extra unit above always does
        return utf8Of(buffer.data());
    }

    OpenFilesResult openFiles(const OpenFilesRequest& request) override {
        std::vector<wchar_t> buffer(request.bufferSize + 2, L'\0');
        const std::wstring filter = shownWideOf(request.filter);
        const std::wstring initialDirectory = shownWideOf(request.initialDirectory);
        const std::wstring title = shownWideOf(request.title);
        const std::wstring defaultExtension = shownWideOf(request.defaultExtension);
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = nullptr;
        dialog.lpstrFilter = filter.c_str();
        dialog.lpstrFile = buffer.data();
        dialog.nMaxFile = static_cast<DWORD>(request.bufferSize);
        dialog.lpstrInitialDir = initialDirectory.c_str();
        dialog.lpstrTitle = title.c_str();
        dialog.Flags = request.flags;
        dialog.lpstrDefExt = defaultExtension.c_str();

        OpenFilesResult result;
        if (GetOpenFileNameW(&dialog)) {
            // Wine cuts what does not fit at the buffer's end instead of saying so
            if (resultLength(buffer) <= request.bufferSize) return chosenFiles(buffer, dialog.nFileOffset);
            result.status = OpenFilesResult::Status::bufferTooSmall;
            return result;
        }
        const DWORD error = CommDlgExtendedError();
        result.status = error == 0                     ? OpenFilesResult::Status::cancelled
                        : error == FNERR_BUFFERTOOSMALL ? OpenFilesResult::Status::bufferTooSmall
                                                        : OpenFilesResult::Status::failed;
        return result;
    }

    std::optional<std::string> browseForFolder(const BrowseFolderRequest& request) override {
        wchar_t initial[MAX_PATH + 1] = {};
        const std::wstring folder = shownWideOf(request.initialFolder);
        folder.copy(initial, MAX_PATH);
        const std::wstring title = shownWideOf(request.title);
        BROWSEINFOW info{};
        info.hwndOwner = nullptr;
        info.pidlRoot = nullptr;
        info.pszDisplayName = initial;
        info.lpszTitle = title.c_str();
        info.ulFlags = request.flags;
        info.lpfn = browseCallback;
        info.lParam = reinterpret_cast<LPARAM>(initial);

        PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
        if (item == nullptr) return std::nullopt;
        // beyond MAX_PATH too, so that an over-long folder is refused by its length, not taken as a cancel
        std::vector<wchar_t> chosen(kLongestPath, L'\0');
        const bool resolved = SHGetPathFromIDListEx(item, chosen.data(), kLongestPath, GPFIDL_DEFAULT) != FALSE;
        IMalloc* allocator = nullptr;
        if (SUCCEEDED(SHGetMalloc(&allocator))) {
            allocator->Free(item);
            allocator->Release();
        }
        if (!resolved) return std::nullopt;
        return utf8Of(chosen.data());
    }

    void shellOpen(const std::string& path) override {
        ShellExecuteW(nullptr, L"open", shownWideOf(path).c_str(), nullptr, L"C:\\", SW_SHOW);
    }

    // A quit request is left in the queue for the host's own loop, which ends on it. A window
    // that never validates itself would keep posting WM_PAINT; the bound ends one round anyway.
    bool pumpMessages() override {
        constexpr int kMostMessagesPerPump = 64;
        MSG message;
        for (int i = 0; i < kMostMessagesPerPump && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return false;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return true;
    }
};

}  // namespace

Platform& systemPlatform() {
    static Win32Platform platform;
    return platform;
}

}  // namespace murik::platform
