// Starts murik-convert.exe the two ways Windows starts a console program, and reports what it
// did on its console.
//   console_launcher own    EXE ARGUMENTS_FILE SCREEN_FILE   as Explorer does: a console of its own
//   console_launcher shared EXE ARGUMENTS_FILE SCREEN_FILE   as a Command Prompt does: the caller's console
// ARGUMENTS_FILE holds the rest of the command line in UTF-8, exactly as a user would type it.
// The launcher's own arguments are read wide, so any of the three paths may lie outside the ANSI
// code page (a folder with a Cyrillic name), as Explorer starts programs from anywhere.
// The screen's text goes to SCREEN_FILE in UTF-8, one line per row. The exit status is the
// program's; 100 and up are the launcher's own failures, said on standard error (104: the
// program wrote more rows than the screen holds, so its first ones may have scrolled away).

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kLaunchFailed = 100;
constexpr int kNeverAskedForAKey = 101;
constexpr int kWaitedUnasked = 102;
constexpr int kDidNotEnd = 103;
constexpr int kStartAttempts = 3;
constexpr int kScreenFull = 104;
constexpr auto kDeadline = std::chrono::seconds(60);
constexpr SHORT kColumns = 400;
constexpr SHORT kRows = 200;
constexpr std::wstring_view kPrompt = L"Press a key to close this window";

std::wstring wide(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    out.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()))));
    return out;
}

std::string utf8(const std::wstring& text) {
    std::string out(text.size() * 3, '\0');
    out.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                            out.data(), static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
}

std::string readFile(const wchar_t* path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

HANDLE openConsole(const wchar_t* name) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                       0, nullptr);
}

// What a console screen shows: its rows with their trailing blanks cut, and whether its cursor is
// on the last row, where the next line scrolls the first one out of the buffer. The whole buffer
// is read in one request, which the console serves between two of the program's writes: read row
// by row, a write landing between two rows left the rows read before it empty.
struct Screen {
    std::wstring text;
    bool full = false;
};

Screen readScreen(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console, &info)) return {};
    const auto columns = static_cast<std::size_t>(info.dwSize.X);
    std::wstring cells(columns * static_cast<std::size_t>(info.dwSize.Y), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, cells.data(), static_cast<DWORD>(cells.size()), COORD{0, 0}, &read);
    cells.resize(read);
    Screen screen;
    for (std::size_t start = 0; start < cells.size(); start += columns) {
        std::wstring line = cells.substr(start, columns);
        while (!line.empty() && line.back() == L' ') line.pop_back();
        screen.text += line + L"\n";
    }
    while (screen.text.size() >= 2 && screen.text.substr(screen.text.size() - 2) == L"\n\n") screen.text.pop_back();
    screen.full = info.dwCursorPosition.Y >= info.dwSize.Y - 1;
    return screen;
}

struct Console {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE screen = INVALID_HANDLE_VALUE;
};

// A new console for the child, with handles that outlive the launcher's own attachment to it,
// rows wide enough that no line wraps, and a window as wide as its rows.
Console newConsole() {
    FreeConsole();
    AllocConsole();
    const Console console{openConsole(L"CONIN$"), openConsole(L"CONOUT$")};
    SetConsoleScreenBufferSize(console.screen, COORD{kColumns, kRows});
    const SMALL_RECT window{0, 0, kColumns - 1, 24};
    SetConsoleWindowInfo(console.screen, TRUE, &window);
    return console;
}

void pressAKey(HANDLE input) {
    INPUT_RECORD keys[2]{};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        keys[i].Event.KeyEvent.bKeyDown = i == 0;
        keys[i].Event.KeyEvent.wRepeatCount = 1;
        keys[i].Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
        keys[i].Event.KeyEvent.uChar.UnicodeChar = L' ';
    }
    DWORD written = 0;
    WriteConsoleInputW(input, keys, 2, &written);
}

bool hasEnded(HANDLE process, DWORD milliseconds) { return WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0; }

// Explorer's way: the program waits for a key with the prompt on its own screen.
int ownConsole(HANDLE process, const Console& console, Screen& screen) {
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    while ((screen = readScreen(console.screen)).text.find(kPrompt) == std::wstring::npos) {
        if (hasEnded(process, 20) || std::chrono::steady_clock::now() > until) return kNeverAskedForAKey;
    }
    // it must still be waiting once the prompt is shown, not merely have printed it
    if (hasEnded(process, 200)) return kNeverAskedForAKey;
    pressAKey(console.input);
    return hasEnded(process, static_cast<DWORD>(kDeadline.count() * 1000)) ? 0 : kDidNotEnd;
}

// A Command Prompt's way: the program ends by itself and never asks for a key.
int sharedConsole(HANDLE process, const Console& console, Screen& screen) {
    const bool ended = hasEnded(process, static_cast<DWORD>(kDeadline.count() * 1000));
    screen = readScreen(console.screen);
    if (!ended) return kWaitedUnasked;
    return screen.text.find(kPrompt) == std::wstring::npos ? 0 : kWaitedUnasked;
}

}  // namespace

extern "C" int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: console_launcher own|shared EXE ARGUMENTS_FILE SCREEN_FILE\n");
        return kLaunchFailed;
    }
    const std::wstring mode = argv[1];
    std::string tail = readFile(argv[3]);
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"" + (tail.empty() ? L"" : L" " + wide(tail));

    // The child starts suspended in a console of the launcher's making. Left alone there before
    // it runs, it finds what Explorer gives it (a console of its own); with the launcher still
    // attached, what a Command Prompt gives it (a console it shares).
    Console console;
    PROCESS_INFORMATION child{};
    for (int attempt = 1;; ++attempt) {
        console = newConsole();
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = console.input;
        startup.hStdOutput = startup.hStdError = console.screen;
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                           CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED, nullptr, nullptr, &startup, &child))
            break;
        const DWORD error = GetLastError();
        // On a loaded machine Wine now and then ends a new process before it has started (error
        // 1359, ERROR_INTERNAL_ERROR); the program has not run then, so it is started again.
        if (error != ERROR_INTERNAL_ERROR || attempt == kStartAttempts) {
            std::fprintf(stderr, "console_launcher: cannot start %s (error %lu)\n", utf8(argv[2]).c_str(), error);
            return kLaunchFailed;
        }
        std::fprintf(stderr, "console_launcher: Wine did not start %s (error %lu); starting it again\n",
                     utf8(argv[2]).c_str(), error);
        CloseHandle(console.input);
        CloseHandle(console.screen);
    }
    if (mode == L"own") FreeConsole();
    ResumeThread(child.hThread);
    Screen screen;
    const int outcome = mode == L"own" ? ownConsole(child.hProcess, console, screen)
                                      : sharedConsole(child.hProcess, console, screen);
    std::ofstream(std::filesystem::path(argv[4]), std::ios::binary) << utf8(screen.text);
    if (outcome == 0 && screen.full) {
        std::fprintf(stderr, "console_launcher: the program filled all %d rows of the screen, so its first rows may "
                             "have scrolled away\n", kRows);
        return kScreenFull;
    }
    if (outcome == kNeverAskedForAKey) std::fprintf(stderr, "console_launcher: the program never waited for a key\n");
    if (outcome == kWaitedUnasked) std::fprintf(stderr, "console_launcher: the program waited for a key\n");
    if (outcome == kDidNotEnd) std::fprintf(stderr, "console_launcher: a key did not end the program\n");
    if (outcome != 0) {
        TerminateProcess(child.hProcess, static_cast<UINT>(outcome));
        return outcome;
    }
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    return static_cast<int>(status);
}
