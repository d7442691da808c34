#pragma once
// How murik-convert was started, which decides a few of its habits on Windows.

#include <string_view>

#include "platform/console.h"

namespace murik::cli {

struct Start {
    // The program owns its console window, as when Explorer starts it (a double-click, or files
    // dropped on it): it waits for a key before the window closes, and puts the presets beside
    // what was dropped.
    bool fromExplorer = false;
    bool expandWildcards = false;  // no shell expanded `*` and `?` before the program started
};

// A console that this process alone uses, with neither input nor output redirected, is one
// that Windows made for it and that closes when it ends. Scripts, redirected runs and test
// runners have none (0) or share their caller's (2 or more).
Start startOf(const platform::ConsoleFacts& console, bool programExpandsWildcards);

// What a double-click with nothing dropped shows.
std::string_view explorerExplanation();

inline constexpr std::string_view kCloseWindowPrompt = "Press a key to close this window";

}  // namespace murik::cli
