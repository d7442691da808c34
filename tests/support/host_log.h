#pragma once
// What a host program under Wine tells as it plays the musician: its failures and timed notes,
// from any thread, giving up, and its verdict at the end.

#include <string>

namespace murik::winehost {

// "FAIL: what", counted.
void fail(const std::string& what);
void check(bool ok, const std::string& what);
// "[  1.23 s] what": the seconds since the program started, so a slow step shows in the log.
void say(const std::string& what);
// The text in quotes, each line end written as \n.
std::string quoted(const std::string& text);

// The musician stopped at something that never showed, and the user-interface thread may be
// inside a modal loop for good: the failure with the process's windows, and the process ends
// with status 1.
[[noreturn]] void giveUp(const std::string& what);

// The failures counted, or "PROGRAM MODE: all checks passed"; the exit status.
int verdict(const std::string& program, const std::string& mode);

}  // namespace murik::winehost
