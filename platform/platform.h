#pragma once
// The operating-system services the converter uses, behind one small interface so that the
// plug-in, the command line and the tests share every caller. Texts are UTF-8 (Linux: bytes as
// they are); Windows gets and gives them as UTF-16 through the wide functions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace murik::platform {

// The open-file dialog's arguments, as the caller fills them.
struct OpenFilesRequest {
    std::string filter;            // description and pattern pairs, NUL-separated, ending in two NULs
    std::string initialDirectory;
    std::string title;
    std::uint32_t flags = 0;       // OFN_* bits
    std::string defaultExtension;
    std::size_t bufferSize = 0;    // characters (UTF-16 units) the dialog may return, terminators included
};

struct OpenFilesResult {
    enum class Status { chosen, cancelled, bufferTooSmall, failed };
    Status status = Status::cancelled;
    std::string text;              // the dialog's result buffer up to and including its final NULs
    std::size_t fileOffset = 0;    // the byte of text where the first file name starts
};

struct BrowseFolderRequest {
    std::string initialFolder;     // preselected when the browser opens
    std::string title;
    std::uint32_t flags = 0;       // BIF_* bits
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

    virtual OpenFilesResult openFiles(const OpenFilesRequest& request) = 0;

    // The chosen folder's file-system path, or nothing when the user cancelled.
    virtual std::optional<std::string> browseForFolder(const BrowseFolderRequest& request) = 0;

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
