#pragma once
// The window a host hands to effEditOpen, one body per window system: a real top-level window on
// Windows, a headless screen where the plug-in has no window backend.

#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

namespace murik::test {

// Where a host's window stands on the screen (the headless screen has no place).
struct WindowPlace {
    int left = 0;
    int top = 0;
    int width = 600;
    int height = 400;
};

class HostWindow {
public:
    explicit HostWindow(const WindowPlace& place = {});
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // What effEditOpen takes as the parent window.
    void* handle() const;
    // An editor window is open inside this one.
    bool holdsEditor() const;

#ifdef _WIN32
    // The editor's frame window inside this one, or null.
    HWND frame() const;
    // Destroys the window now, as a host may before it closes the editor.
    void destroy();
#endif

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace murik::test
