/*
 * Prints timestamped notes and failures to stdout and counts the failures, which become the exit
 * status. Notes and failures pass through one lock and are flushed line by line, so output from
 * several threads stays whole and survives an abrupt end. A run finishes either through the
 * verdict, which returns 0 or 1, or through giving up, which ends the process on the spot.
 */
#include "host_log.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "desktop.h"

namespace murik::winehost {
namespace {

int failures = 0;
// Not recursive: code that holds it must not call fail or say.
std::mutex printLock;
const auto programStart = std::chrono::steady_clock::now();

void printFailures() {
    std::printf("%d failure(s)\n", failures);
    std::fflush(stdout);
}

}  // namespace

void fail(const std::string& what) {
    const std::lock_guard<std::mutex> hold(printLock);
    std::printf("FAIL: %s\n", what.c_str());
    std::fflush(stdout);
    ++failures;
}

void check(bool ok, const std::string& what) {
    if (!ok) fail(what);
}

void say(const std::string& what) {
    const std::lock_guard<std::mutex> hold(printLock);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart).count();
    std::printf("[%6.2f s] %s\n", seconds, what.c_str());
    std::fflush(stdout);
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

void giveUp(const std::string& what) {
    fail(what + "; windows of this process:\n" + describeWindows());
    if (leftButtonIsDown()) releaseLeftButton();
    // TerminateProcess flushes no stdio buffers, so the count has to be printed and flushed before
    // it.
    printFailures();
    TerminateProcess(GetCurrentProcess(), 1);
    std::abort();  // TerminateProcess does not return for its own process
}

int verdict(const std::string& program, const std::string& mode) {
    if (failures != 0) {
        printFailures();
        return 1;
    }
    std::printf("%s %s: all checks passed\n", program.c_str(), mode.c_str());
    return 0;
}

}  // namespace murik::winehost
