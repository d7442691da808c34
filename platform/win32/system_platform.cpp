#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/file_dialogs.h"
#include "platform/win32/wide_text.h"

namespace murik::platform {
namespace {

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

    FileChoice chooseFiles(const ChooseFilesRequest& request) override { return OpenDialog(request).run(); }

    std::optional<std::string> chooseFolder(const ChooseFolderRequest& request) override {
        return FolderBrowser(request).run();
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
