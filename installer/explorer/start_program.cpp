/*
 * Builds the converter's command line from the module's own folder and the given items, then
 * starts it as a separate process. convertItems checks the length before it tries to start
 * anything, and reports either failure in a message box instead of returning it, so callers cannot
 * tell whether the program ran.
 */
#include "installer/explorer/start_program.h"

#include "installer/explorer/command_line.h"

namespace murik::explorer {
namespace {

constexpr const wchar_t* kProgram = L"murik-convert.exe";
constexpr const wchar_t* kTitle = L"Convert with Murik RE Converter";
// CreateProcessW's limit, with its terminating null
constexpr std::size_t kLongestCommandLine = 32766;

// Keeps the trailing backslash, so a name can be appended directly and a root stays a root:
// "C:\a.txt" gives "C:\", not "C:". A path without a backslash gives an empty string.
std::wstring folderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring moduleFolder(HMODULE module) {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size())));
    return folderOf(path);
}

void say(HWND owner, const std::wstring& text) { MessageBoxW(owner, text.c_str(), kTitle, MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

void convertItems(HMODULE module, const std::vector<std::wstring>& items, HWND owner) {
    const std::wstring program = moduleFolder(module) + kProgram;
    // Not const, because CreateProcessW may write into the buffer it is given.
    std::wstring commandLine = dropCommandLine(program, items);
    // size() leaves out the terminating null: 32766 characters still pass, 32767 are refused.
    if (commandLine.size() > kLongestCommandLine) {
        say(owner, L"These " + std::to_wstring(items.size()) +
                       L" items are too many for one run of murik-convert.exe. Choose their folder instead, or fewer items.");
        return;
    }
    // the items' folder, as when they are dropped onto the program
    const std::wstring folder = items.empty() ? std::wstring() : folderOf(items.front());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        say(owner, L"Cannot start " + program + L" (error " + std::to_wstring(GetLastError()) +
                       L"). Repair the installation by running the setup program again.");
        return;
    }
    // Closing the handles does not end the program; it runs on by itself and nobody waits for it.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

}  // namespace murik::explorer
