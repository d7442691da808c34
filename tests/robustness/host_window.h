#pragma once
// The window a host hands to effEditOpen, one body per window system: a headless screen where
// the plug-in has no window backend, a real top-level window on Windows.

#include <memory>

namespace murik {
class APlugin;
}

namespace murik::robustness {

class HostWindow {
public:
    HostWindow();
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // What effEditOpen takes as the parent window.
    void* handle() const;
    // An editor window is open inside this one.
    bool holdsEditor() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Gives a plug-in without an editor the one it would have with a window backend; the plug-in
// owns it from then on.
void attachEditor(APlugin& plugin);

}  // namespace murik::robustness
