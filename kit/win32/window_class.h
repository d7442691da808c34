#pragma once
// The frame's window class, registered with the kit's module under this plug-in's own name
// while any frame window exists, and unregistered when the last one goes.

#include <windows.h>

namespace murik::kit {

inline constexpr const char* kFrameWindowClass = "MurikREConverterFrame";

class WindowClassUse {
public:
    explicit WindowClassUse(WNDPROC procedure);
    ~WindowClassUse();
    WindowClassUse(const WindowClassUse&) = delete;
    WindowClassUse& operator=(const WindowClassUse&) = delete;
};

}  // namespace murik::kit
