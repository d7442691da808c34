// Holds a prefix's desktop up for a whole test run. Wine's desktop process (explorer.exe) ends
// with the last program of the prefix and starts again with the next one; a program that makes
// its first window while another is still starting the desktop finds no display driver ("no
// driver could be loaded") and fails as if there were no X server: on a loaded machine tests
// started together failed so. wine-env.sh starts this program before any test: it makes one
// hidden window, which only a desktop that is wholly up allows, writes READY_FILE, and waits
// until the prefix's wineserver is stopped.
//   desktop_keeper READY_FILE

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop_keeper READY_FILE\n");
        return 2;
    }
    const HWND window = CreateWindowExA(0, "STATIC", "desktop keeper", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "desktop_keeper: no window could be made (error %lu)\n", GetLastError());
        return 1;
    }
    const HANDLE ready = CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "desktop_keeper: cannot write %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    CloseHandle(ready);
    // answers the desktop's messages (a shutdown among them) until the wineserver ends it
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
