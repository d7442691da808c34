#pragma once
// The operating-system services the converter uses, behind one small interface so that the
// plug-in, the command line and the tests share every caller. Texts are UTF-8 (Linux: bytes as
// they are); Windows gets and gives them as UTF-16 through the wide functions.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace murik::platform {

// What the user is asked for in the open-file dialog.
struct ChooseFilesRequest {
    std::string title;
    std::string pattern;        // the one kind of file offered, as a wildcard: "*.repatch"
    std::string startFolder;
};

// What the user chose there.
struct FileChoice {
    // tooMany: more or longer names than the dialog can hand back; failed: it could not be shown
    enum class Outcome { chosen, cancelled, tooMany, failed };
    Outcome outcome = Outcome::cancelled;
    std::vector<std::string> paths;  // chosen: the full path of each file, in the dialog's order
};

struct ChooseFolderRequest {
    std::string title;
    std::string startFolder;    // preselected when the browser opens
};

class Platform {
public:
    virtual ~Platform() = default;

    // Modal box with no owner window, an empty caption and MB_OK | MB_DEFBUTTON2.
    virtual void messageBox(const std::string& text) = 0;

    // A string value under HKEY_CURRENT_USER\key, at most maxBytes characters with its terminator
    // (UTF-16 units on Windows, bytes elsewhere). Empty when the key or value is missing or does
    // not fit.
    virtual std::string readUserSetting(const std::string& key, const std::string& value,
                                        std::size_t maxBytes) = 0;

    // Several files of one kind, from the open-file dialog.
    virtual FileChoice chooseFiles(const ChooseFilesRequest& request) = 0;

    // The chosen folder's file-system path, or nothing when the user cancelled.
    virtual std::optional<std::string> chooseFolder(const ChooseFolderRequest& request) = 0;

    // Lets the shell open a document with its associated program.
    virtual void shellOpen(const std::string& path) = 0;

    // Handles every message waiting for this thread's windows, as the host's own loop would, so
    // that a long operation on the user-interface thread keeps the host's windows answering.
    // False once the application has been asked to quit. Without a window system, nothing waits.
    virtual bool pumpMessages() { return true; }
};

// The platform every caller uses: the system's own unless a test has put another in place.
Platform& current();

// Puts another platform in place for the lifetime of this object (tests only).
class ScopedOverride {
public:
    explicit ScopedOverride(Platform& replacement);
    ~ScopedOverride();
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    Platform* previous_;
};

// The system's own implementation, chosen by the build.
Platform& systemPlatform();

}  // namespace murik::platform
