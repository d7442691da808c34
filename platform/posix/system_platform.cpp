/*
 * Answers the program's platform calls on a system without native dialogs. Settings come from an
 * ini file that is read afresh at each request, messages go to standard error, and both choosers
 * report a cancel at once. Opening a path starts another program and waits for it. One shared
 * instance serves the whole process.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/platform.h"

// POSIX leaves it to the program to declare environ; shellOpen hands it on so that the child gets
// the same environment.
extern char** environ;

namespace murik::platform {
namespace {

// Settings live in $XDG_CONFIG_HOME/murik-re-converter/settings.ini, one section per key:
//   [SOFTWARE\TQLM\Brakmoor]
//   BankDir=/home/me/patches
std::string settingsFile() {
    // A variable that is set but empty counts as unset, so the search goes on to HOME.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
        return std::string(config) + "/murik-re-converter/settings.ini";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.config/murik-re-converter/settings.ini";
    return {};
}

// getline removes only the newline; in a file with CRLF endings the '\r' left behind would make
// "[key]" fail its comparison and would end up in the values.
std::string stripCarriageReturn(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

class PosixPlatform final : public Platform {
public:
    void messageBox(const std::string& text) override { std::cerr << text << '\n'; }

    // The first matching line in a section named exactly `key` decides. A text must be shorter
    // than maxBytes: with maxBytes 4, "abc" is returned and "abcd" gives an empty string, not a
    // cut one. A file that cannot be opened yields no lines and so an empty string too.
    std::string readUserSetting(const std::string& key, const std::string& value,
                                std::size_t maxBytes) override {
        std::ifstream file(settingsFile());
        std::string line;
        bool inSection = false;
        while (std::getline(file, line)) {
            line = stripCarriageReturn(line);
            if (!line.empty() && line.front() == '[') {
                inSection = line == "[" + key + "]";
            } else if (inSection && line.starts_with(value + "=")) {
                // The '=' was part of the match, so "BankDir" does not pick up "BankDirOld=x"; the
                // text after it is kept with its spaces.
                std::string found = line.substr(value.size() + 1);
                return found.size() < maxBytes ? found : std::string();
            }
        }
        return {};
    }

    FileChoice chooseFiles(const ChooseFilesRequest& request) override {
        std::cerr << "murik: no file dialog on this system; \"" << request.title << "\" answered as cancelled\n";
        return {};
    }

    std::optional<std::string> chooseFolder(const ChooseFolderRequest& request) override {
        std::cerr << "murik: no folder browser on this system; \"" << request.title << "\" answered as cancelled\n";
        return std::nullopt;
    }

    // The path goes to xdg-open as one argument; no shell ever parses it.
    void shellOpen(const std::string& path) override {
        std::string program = "xdg-open";
        std::string argument = path;
        // argv wants writable char pointers, hence the two local strings, which outlive the call.
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
            int status = 0;
            // Collects the child's exit status so that no zombie stays behind; the caller is held
            // until xdg-open exits.
            waitpid(child, &status, 0);
        }
    }
};

}  // namespace

Platform& systemPlatform() {
    static PosixPlatform platform;
    return platform;
}

}  // namespace murik::platform
