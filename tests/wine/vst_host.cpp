/*
 * Runs a plug-in DLL through a whole host session and records what it does. The constructor loads
 * the DLL and switches the plug-in on; after that a user-interface thread (openEditor, then
 * runMessageLoop) and an audio thread (startAudio, processAudio) drive it side by side. Callbacks
 * and window events go into lists guarded by one mutex, and they share a sequence counter with
 * finished audio blocks, so a test can tell what happened before what. The static callback and
 * window functions find the object through theHost, so only one Host can be served at a time.
 * Audio has to stop before the plug-in is shut down, the order the destructor follows.
 */
#include "vst_host.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace murik::winehost {
namespace {

constexpr const char* kWindowClass = "MurikWineTestHost";
constexpr UINT kQuitMessage = WM_APP + 1;
constexpr UINT_PTR kIdleTimer = 1;
constexpr UINT kIdleIntervalMs = 20;
constexpr VstInt32 kBlockFrames = 256;
constexpr double kSampleRate = 48000.0;
constexpr DWORD kPauseBetweenBlocksMs = 4;  // a block is 5.3 ms of sound
// 40 blocks of 256 frames are 10240 frames, so the notes come about every 213 ms of sound.
constexpr int kBlocksBetweenEvents = 40;

std::atomic<std::uint64_t> sequence{0};
Host* theHost = nullptr;  // the plug-in's callback carries no host pointer

[[noreturn]] void fatal(const std::string& what) {
    std::printf("FAIL: %s (GetLastError %lu)\n", what.c_str(), GetLastError());
    std::fflush(stdout);
    std::exit(1);
}

// FARPROC goes through the generic function pointer type, which any function pointer converts to.
VstPluginMainProc entryPoint(HMODULE module) {
    return reinterpret_cast<VstPluginMainProc>(reinterpret_cast<void (*)()>(GetProcAddress(module, "VSTPluginMain")));
}

// Distinct, block-dependent values on both channels, so a stale, swapped or silent copy shows.
float inputSample(int channel, long long block, int frame) {
    const double t = static_cast<double>(block * kBlockFrames + frame);
    return channel == 0 ? static_cast<float>(0.8 * std::sin(t * 0.013))
                        : static_cast<float>(-0.5 + std::fmod(t, 997.0) / 997.0);
}

}  // namespace

std::uint64_t nextSequence() { return ++sequence; }

// "/tmp/a.dll" becomes "Z:\tmp\a.dll"; a relative path gets no drive and only has its slashes
// turned.
std::string windowsPath(const std::string& path) {
    std::string p = path;
    if (!p.empty() && p[0] == '/') p = "Z:" + p;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

Host::Host(const std::string& dllPath) {
    // Set before the entry point runs, because a plug-in may already call back from inside
    // VSTPluginMain.
    theHost = this;
    const std::string path = windowsPath(dllPath);
    module_ = LoadLibraryA(path.c_str());
    if (module_ == nullptr) fatal("LoadLibraryA(\"" + path + "\")");
    VstPluginMainProc entry = entryPoint(module_);
    if (entry == nullptr) fatal("GetProcAddress(\"VSTPluginMain\")");
    effect_ = entry(callback);
    if (effect_ == nullptr || effect_->magic != kEffectMagic) fatal("VSTPluginMain returned no AEffect");
    if ((effect_->flags & effFlagsHasEditor) == 0) fatal("the plug-in declares no editor");
    if (effect_->numInputs != 2 || effect_->numOutputs != 2) fatal("the plug-in is not stereo in and out");
    // Sample rate and block size are given while the plug-in is still switched off;
    // effMainsChanged with 1 comes last.
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(kSampleRate));
    dispatch(effSetBlockSize, 0, kBlockFrames);
    dispatch(effMainsChanged, 0, 1);
    // These fields stay fixed; processAudio fills in the position and clock fields for each block.
    time_.sampleRate = kSampleRate;
    time_.tempo = 120.0;
    time_.timeSigNumerator = 4;
    time_.timeSigDenominator = 4;
    time_.flags = kVstTransportPlaying | kVstTempoValid | kVstTimeSigValid | kVstPpqPosValid;
}

// The audio thread uses effect_, so it is joined before shutDown clears it. theHost goes last, so
// callbacks made while the plug-in closes are still recorded.
Host::~Host() {
    stopAudio();
    shutDown();
    theHost = nullptr;
}

VstIntPtr Host::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

// Runs on whichever thread the plug-in calls from, hence the lock. The number is taken before the
// lock, so entries from two threads can sit in calls_ slightly out of order; compare the sequence
// fields, not the positions.
VstIntPtr Host::callback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float) {
    Host* host = theHost;
    if (host != nullptr) {
        const HostCall call{nextSequence(), GetCurrentThreadId(), opcode, index, value};
        const std::lock_guard<std::mutex> hold(host->callsLock_);
        host->calls_.push_back(call);
    }
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetTime:
        // Points into the Host itself, so the plug-in sees whatever processAudio last wrote there.
        return host == nullptr ? 0 : reinterpret_cast<VstIntPtr>(&host->time_);
    case audioMasterIdle:
    case audioMasterWantMidi:
    case audioMasterUpdateDisplay:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        return 1;
    default:
        return 0;
    }
}

std::vector<HostCall> Host::calls() const {
    const std::lock_guard<std::mutex> hold(callsLock_);
    return calls_;
}

std::vector<WindowEvent> Host::windowEvents() const {
    const std::lock_guard<std::mutex> hold(callsLock_);
    return windowEvents_;
}

// Sees the plug-in's dialogs and message boxes come and go at the moment they do, on the thread
// that makes them, so the edit notifications can be judged against them.
LRESULT CALLBACK Host::windowHook(int code, WPARAM wParam, LPARAM lParam) {
    Host* host = theHost;
    if (host != nullptr && (code == HCBT_CREATEWND || code == HCBT_DESTROYWND)) {
        const auto window = reinterpret_cast<HWND>(wParam);
        const bool created = code == HCBT_CREATEWND;
        // At HCBT_CREATEWND the window is not set up yet, so its style is read from the creation
        // parameters; at HCBT_DESTROYWND the window can still be asked.
        const LONG_PTR style = created ? reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->style
                                       : GetWindowLongPtrA(window, GWL_STYLE);
        if ((style & WS_CHILD) == 0) {
            char name[128] = {};
            GetClassNameA(window, name, sizeof name);
            const std::lock_guard<std::mutex> hold(host->callsLock_);
            host->windowEvents_.push_back({nextSequence(), created, window, name});
        }
    }
    // The result has to be passed on: a nonzero value from a CBT hook would forbid the window's
    // creation or destruction.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK Host::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Host* host = theHost;
    // Messages sent during CreateWindowExA arrive before window_ is assigned and take the default
    // path.
    if (host != nullptr && window == host->window_) {
        // WM_TIMER is dispatched by every modal loop on this thread too, so idle goes on
        // while the plug-in's dialogs and message boxes are open.
        if (message == WM_TIMER && wParam == kIdleTimer && host->editorOpen_) {
            ++host->idleCalls_;
            host->dispatch(effEditIdle);
            return 0;
        }
        if (message == kQuitMessage) {
            KillTimer(window, kIdleTimer);
            if (host->editorOpen_) {
                // Cleared before effEditClose, so a timer message handled while the editor closes
                // causes no effEditIdle. The editor closes before DestroyWindow, which would
                // otherwise take its child window away first.
                host->editorOpen_ = false;
                host->dispatch(effEditClose);
            }
            DestroyWindow(window);
            host->window_ = nullptr;
            PostQuitMessage(0);
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Works once per process: the window class is never unregistered, so registering it a second time
// fails and ends the run.
void Host::openEditor(int left, int top) {
    uiThread_ = GetCurrentThreadId();
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassExA(&windowClass) == 0) fatal("RegisterClassExA for the host window");

    ERect* rect = nullptr;
    if (dispatch(effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr) fatal("effEditGetRect gave no rectangle");
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    if (width <= 0 || height <= 0) fatal("effEditGetRect gave an empty rectangle");
    window_ = CreateWindowExA(0, kWindowClass, "Murik test host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, left,
                              top, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window_ == nullptr) fatal("CreateWindowExA for the host window");
    // Installed after the host window exists and before the editor opens: the host window's
    // creation goes unrecorded, while top-level windows made during effEditOpen are caught.
    hook_ = SetWindowsHookExA(WH_CBT, windowHook, nullptr, uiThread_);
    if (hook_ == nullptr) fatal("SetWindowsHookExA(WH_CBT) on the user-interface thread");
    dispatch(effEditOpen, 0, 0, window_);
    editorOpen_ = true;
    if (SetTimer(window_, kIdleTimer, kIdleIntervalMs, nullptr) == 0) fatal("SetTimer for the editor's idle");
}

HWND Host::editorWindow() const { return window_ == nullptr ? nullptr : GetWindow(window_, GW_CHILD); }

void Host::runMessageLoop() {
    MSG message;
    // Ends on WM_QUIT, which returns 0, and on an error, which returns -1.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Removed only after the loop, so the host window's own destruction is among the events.
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
}

void Host::requestQuit() {
    if (window_ != nullptr) PostMessageA(window_, kQuitMessage, 0, 0);
}

void Host::startAudio() {
    // Set before the thread starts, or its loop could see false and end at once.
    audioRunning_ = true;
    audioThread_ = std::thread([this] { processAudio(); });
}

// Does nothing when no thread is running, so the destructor may call it again after a test has.
void Host::stopAudio() {
    audioRunning_ = false;
    if (audioThread_.joinable()) audioThread_.join();
}

AudioReport Host::audio() const { return audio_; }

// Like a host's audio thread: a block at a time, now and then a note before it, outputs
// checked against the inputs after it.
void Host::processAudio() {
    std::vector<float> inL(kBlockFrames), inR(kBlockFrames), outL(kBlockFrames), outR(kBlockFrames);
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    VstMidiEvent notes[2]{};
    for (VstMidiEvent& note : notes) {
        note.type = kVstMidiType;
        note.byteSize = sizeof(VstMidiEvent);
        note.flags = kVstMidiEventIsRealtime;
    }
    // Note-on at frame 10 and note-off at frame 200; both offsets must stay below kBlockFrames.
    notes[0].deltaFrames = 10;
    notes[0].midiData[0] = static_cast<char>(0x90);
    notes[0].midiData[1] = 60;
    notes[0].midiData[2] = 100;
    notes[1].deltaFrames = 200;
    notes[1].midiData[0] = static_cast<char>(0x80);
    notes[1].midiData[1] = 60;
    VstEvents events{};
    events.numEvents = 2;
    events.events[0] = reinterpret_cast<VstEvent*>(&notes[0]);
    events.events[1] = reinterpret_cast<VstEvent*>(&notes[1]);

    for (long long block = 0; audioRunning_; ++block) {
        for (int i = 0; i < kBlockFrames; ++i) {
            inL[i] = inputSample(0, block, i);
            inR[i] = inputSample(1, block, i);
        }
        // 7.0 lies outside the range of both input signals, so any frame the plug-in leaves
        // unwritten counts as wrong.
        std::fill(outL.begin(), outL.end(), 7.0f);
        std::fill(outR.begin(), outR.end(), 7.0f);
        time_.samplePos = static_cast<double>(block * kBlockFrames);
        // Position in quarter notes: block 375 starts at sample 96000, which is 2 s and at 120 bpm
        // gives 4.0.
        time_.ppqPos = time_.samplePos / kSampleRate * time_.tempo / 60.0;
        time_.nanoSeconds = static_cast<double>(GetTickCount64()) * 1e6;
        if (block % kBlocksBetweenEvents == 0) {
            dispatch(effProcessEvents, 0, 0, &events);
            ++audio_.eventBlocks;
        }
        effect_->processReplacing(effect_, inputs, outputs, kBlockFrames);
        for (int i = 0; i < kBlockFrames; ++i) {
            // Computed afresh instead of read from inL and inR, so a plug-in that overwrites its
            // inputs is still noticed. A frame counts once even if both channels differ.
            const float wantL = inputSample(0, block, i);
            const float wantR = inputSample(1, block, i);
            if (std::memcmp(&outL[i], &wantL, sizeof(float)) != 0 || std::memcmp(&outR[i], &wantR, sizeof(float)) != 0)
                ++audio_.wrongFrames;
        }
        audio_.blocks.push_back(nextSequence());
        Sleep(kPauseBetweenBlocksMs);
    }
}

// A second call returns at once because effect_ is null by then. The DLL is freed last, since
// effClose runs code inside it. When called directly, stopAudio must come first.
void Host::shutDown() {
    if (effect_ == nullptr) return;
    dispatch(effMainsChanged, 0, 0);
    dispatch(effClose);
    effect_ = nullptr;
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
}

}  // namespace murik::winehost
