#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "platform/console.h"

namespace murik::platform {

struct ConsoleText::State {};

bool standardErrorIsConsole() { return isatty(STDERR_FILENO) == 1; }

// A terminal here always belongs to the shell or program that started this one.
ConsoleFacts consoleFacts() { return {}; }

void keepRunningWhenWritesFail() {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
}

// A terminal hands over its keys with Enter.
void waitForKey() {
    if (isatty(STDIN_FILENO) == 1) tcflush(STDIN_FILENO, TCIFLUSH);
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
    }
}

// Terminals here take UTF-8 as it is.
ConsoleText::ConsoleText() = default;
ConsoleText::~ConsoleText() = default;

}  // namespace murik::platform
