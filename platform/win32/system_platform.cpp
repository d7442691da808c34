#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace murik::platform {
namespace {

// Wine's browser finds each folder on the way to a path by comparing it byte for byte, times
// included, with the folder as its tree read it. Looking the path up reads every folder on the
// way, and Linux notes a new access time for one that changed, or went unread for a day, since
// its last reading: the tree then holds other times than the lookup, and the browser opens
// elsewhere. Once every folder has been read here, the lookup moves no time.
void readFoldersOnTheWay(const std::string& path) {
    for (std::size_t end = path.find('\\');; end = path.find('\\', end + 1)) {
        const std::string folder = path.substr(0, end);
        if (!folder.empty()) {
            WIN32_FIND_DATAA entry;
            const HANDLE listing = FindFirstFileA((folder + "\\*").c_str(), &entry);
            if (listing != INVALID_HANDLE_VALUE) FindClose(listing);
        }
        if (end == std::string::npos) return;
    }
}

}  // namespace

// Preselects the folder whose path is the callback's data once the browser is up.
int CALLBACK browseCallback(HWND window, UINT message, LPARAM, LPARAM data) {
    if (message == BFFM_INITIALIZED) {
        readFoldersOnTheWay(reinterpret_cast<const char*>(data));
        SendMessageA(window, BFFM_SETSELECTIONA, 1, data);
    }
    return 0;
}

namespace {

class Win32Platform final : public Platform {
public:
    void messageBox(const std::string& text) override {
        MessageBoxA(nullptr, text.c_str(), "", MB_OK | MB_DEFBUTTON2);
    }

    std::string readUserSetting(const std::string& key, const std::string& value,
                                std::size_t maxBytes) override {
        HKEY handle = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return {};
        std::vector<char> buffer(maxBytes + 1, '\0');
        DWORD size = static_cast<DWORD>(maxBytes);
        DWORD type = 0;
        const LONG status = RegQueryValueExA(handle, value.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(buffer.data()), &size);
        RegCloseKey(handle);
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
        // the stored data need not carry its terminator; the extra byte above always does
        return std::string(buffer.data());
    }

    OpenFilesResult openFiles(const OpenFilesRequest& request) override {
        std::vector<char> buffer(request.bufferSize + 2, '\0');
        OPENFILENAMEA dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = nullptr;
        dialog.lpstrFilter = request.filter.c_str();
        dialog.lpstrFile = buffer.data();
        dialog.nMaxFile = static_cast<DWORD>(request.bufferSize);
        dialog.lpstrInitialDir = request.initialDirectory.c_str();
        dialog.lpstrTitle = request.title.c_str();
        dialog.Flags = request.flags;
        dialog.lpstrDefExt = request.defaultExtension.c_str();

        OpenFilesResult result;
        if (!GetOpenFileNameA(&dialog)) {
            const DWORD error = CommDlgExtendedError();
            result.status = error == 0                     ? OpenFilesResult::Status::cancelled
                            : error == FNERR_BUFFERTOOSMALL ? OpenFilesResult::Status::bufferTooSmall
                                                            : OpenFilesResult::Status::failed;
            return result;
        }
        result.status = OpenFilesResult::Status::chosen;
        result.fileOffset = dialog.nFileOffset;
        result.text.assign(buffer.data(), resultLength(buffer));
        return result;
    }

    std::optional<std::string> browseForFolder(const BrowseFolderRequest& request) override {
        char initial[MAX_PATH + 1] = {};
        std::strncpy(initial, request.initialFolder.c_str(), MAX_PATH);
        BROWSEINFOA info{};
        info.hwndOwner = nullptr;
        info.pidlRoot = nullptr;
        info.pszDisplayName = initial;
        info.lpszTitle = request.title.c_str();
        info.ulFlags = request.flags;
        info.lpfn = browseCallback;
        info.lParam = reinterpret_cast<LPARAM>(initial);

        PIDLIST_ABSOLUTE item = SHBrowseForFolderA(&info);
        if (item == nullptr) return std::nullopt;
        char chosen[MAX_PATH + 1] = {};
        const bool resolved = SHGetPathFromIDListA(item, chosen) != FALSE;
        IMalloc* allocator = nullptr;
        if (SUCCEEDED(SHGetMalloc(&allocator))) {
            allocator->Free(item);
            allocator->Release();
        }
        if (!resolved) return std::nullopt;
        return std::string(chosen);
    }

    void shellOpen(const std::string& path) override {
        ShellExecuteA(nullptr, "open", path.c_str(), nullptr, "C:\\", SW_SHOW);
    }

private:
    // The text runs up to the first pair of NULs (several files) or the first NUL (one file).
    static std::size_t resultLength(const std::vector<char>& buffer) {
        std::size_t end = 0;
        while (end + 1 < buffer.size() && !(buffer[end] == '\0' && buffer[end + 1] == '\0')) ++end;
        return std::min(end + 2, buffer.size());
    }
};

}  // namespace

Platform& systemPlatform() {
    static Win32Platform platform;
    return platform;
}

}  // namespace murik::platform
