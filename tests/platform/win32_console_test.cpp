// Whether standard error is a console window a person watches, with the process's standard
// error (the system's handle and the C run-time's descriptor 2 alike) pointed at each kind of
// place a Command Prompt can send it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/console.h"

namespace murik::platform {
namespace {

// Points standard error at `target` (which it then owns) for its lifetime.
class StandardErrorTo {
public:
    explicit StandardErrorTo(HANDLE target) : savedHandle_(GetStdHandle(STD_ERROR_HANDLE)), savedDescriptor_(_dup(2)) {
        std::fflush(stderr);
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(target), _O_WRONLY);
        _dup2(descriptor, 2);
        _close(descriptor);
        SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
    }
    ~StandardErrorTo() {
        std::fflush(stderr);
        _dup2(savedDescriptor_, 2);
        _close(savedDescriptor_);
        SetStdHandle(STD_ERROR_HANDLE, savedHandle_);
    }
    StandardErrorTo(const StandardErrorTo&) = delete;
    StandardErrorTo& operator=(const StandardErrorTo&) = delete;

private:
    HANDLE savedHandle_;
    int savedDescriptor_;
};

HANDLE opened(const wchar_t* name, DWORD creation) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, creation,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The C run-time's _isatty takes NUL for a terminal, as it is a character device; a progress
// line written there line by line made a run several times slower.
TEST(StandardError, IsNoConsoleWhenSentToNulAFileOrAPipe) {
    {
        const HANDLE nul = opened(L"NUL", OPEN_EXISTING);
        ASSERT_NE(nul, INVALID_HANDLE_VALUE);
        const StandardErrorTo nullDevice(nul);
        EXPECT_FALSE(standardErrorIsConsole()) << "2>NUL";
    }
    wchar_t folder[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
    const std::wstring name = std::wstring(folder) + L"murik-stderr-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    {
        const HANDLE file = opened(name.c_str(), CREATE_ALWAYS);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const StandardErrorTo redirected(file);
        EXPECT_FALSE(standardErrorIsConsole()) << "2>file";
    }
    DeleteFileW(name.c_str());
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    {
        const StandardErrorTo piped(writeEnd);
        EXPECT_FALSE(standardErrorIsConsole()) << "2>&1 | more";
    }
    CloseHandle(readEnd);
}

// A console of the test's own, as Explorer gives the program one.
TEST(StandardError, IsAConsoleOnAConsoleWindow) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
    const HANDLE console = opened(L"CONOUT$", OPEN_EXISTING);
    ASSERT_NE(console, INVALID_HANDLE_VALUE) << GetLastError();
    {
        const StandardErrorTo window(console);
        EXPECT_TRUE(standardErrorIsConsole());
    }
    FreeConsole();
}

}  // namespace
}  // namespace murik::platform
