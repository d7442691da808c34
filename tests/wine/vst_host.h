#pragma once
// A small VST 2.4 host for tests under Wine: it loads the plug-in DLL, answers and records
// every host callback, processes audio on a thread of its own and shows the editor in a
// top-level window whose message loop gives the editor its idle time.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vst/aeffect.h"

namespace murik::winehost {

// One counter orders host calls, audio blocks and whatever a test marks, across threads.
std::uint64_t nextSequence();

struct HostCall {
    std::uint64_t sequence;
    DWORD thread;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
};

// A top-level window of the user-interface thread coming or going.
struct WindowEvent {
    std::uint64_t sequence;
    bool created;
    HWND window;
    std::string className;
};

struct AudioReport {
    std::vector<std::uint64_t> blocks;  // the sequence number taken as each block returned
    long long wrongFrames = 0;         // frames whose output was not the input, bit for bit
    int eventBlocks = 0;               // blocks preceded by effProcessEvents
};

class Host {
public:
    // Loads the DLL, creates the plug-in and switches it on; exits the process on failure.
    explicit Host(const std::string& dllPath);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    AEffect* effect() const { return effect_; }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);

    // On the calling thread, which becomes the user-interface thread: a top-level window at
    // (left, top) sized to the editor's rectangle, the editor opened in it and a 20 ms idle timer.
    void openEditor(int left, int top);
    HWND hostWindow() const { return window_; }
    HWND editorWindow() const;  // the editor's own child window, or null
    // Dispatches messages until requestQuit; closes the editor before returning.
    void runMessageLoop();
    void requestQuit();  // from any thread
    DWORD uiThread() const { return uiThread_; }
    int editorIdleCalls() const { return idleCalls_.load(); }

    void startAudio();
    void stopAudio();
    AudioReport audio() const;  // after stopAudio

    std::vector<HostCall> calls() const;
    // Every top-level window created or destroyed on the user-interface thread since openEditor.
    std::vector<WindowEvent> windowEvents() const;
    // Closes and deletes the plug-in and frees the DLL.
    void shutDown();

private:
    static VstIntPtr callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                              float opt);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK windowHook(int code, WPARAM wParam, LPARAM lParam);
    void processAudio();

    HMODULE module_ = nullptr;
    AEffect* effect_ = nullptr;
    HWND window_ = nullptr;
    DWORD uiThread_ = 0;
    bool editorOpen_ = false;
    std::atomic<int> idleCalls_{0};

    mutable std::mutex callsLock_;
    std::vector<HostCall> calls_;
    std::vector<WindowEvent> windowEvents_;
    HHOOK hook_ = nullptr;

    std::thread audioThread_;
    std::atomic<bool> audioRunning_{false};
    AudioReport audio_;
    VstTimeInfo time_{};
};

// "Z:\..." for a Unix path, as Wine names it; a Windows path is returned unchanged.
std::string windowsPath(const std::string& path);

}  // namespace murik::winehost
