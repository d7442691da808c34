#pragma once
// The console the program runs in: what the system says about it, waiting for a key, and text
// that shows on it as written.

#include <cstddef>
#include <memory>

namespace murik::platform {

// True when standard error is a console a person watches, where a progress line helps: on
// Windows a console window (the null device and files are none, though the C run-time takes NUL
// for a terminal), elsewhere a terminal.
bool standardErrorIsConsole();

struct ConsoleFacts {
    std::size_t processes = 0;       // processes sharing this process's console; 0 without one
    bool streamsAreConsole = false;  // standard input and output are that console, not redirected
};
ConsoleFacts consoleFacts();

// A write to a pipe whose reader has gone, or past the file-size limit (ulimit -f), fails as any
// other write, instead of ending the process unasked: the program can tell its output was lost,
// and a preset too large for the limit fails with its reason ("File too large"), its temporary
// file removed.
void keepRunningWhenWritesFail();

// Waits until a key is pressed in the console; keys typed before the call do not count.
void waitForKey();

// While one lives, UTF-8 written to std::cout and std::cerr shows as such on a console window
// whatever its code page; output that goes to a file or a pipe stays UTF-8 bytes.
class ConsoleText {
public:
    ConsoleText();
    ~ConsoleText();
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace murik::platform
