// Loads the real plug-in DLL the way a Windows VST 2.4 host does (LoadLibrary, the exported
// entry, the AEffect dispatcher) and checks what the host sees: the declaration, the answers
// to the identity requests, a pass-through block and a clean close.
//   dll_load_test.exe PATH\TO\Murik_RE_Converter.dll   (a Unix path is taken as Z:\..., any name works)

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/wide_arguments.h"
#include "vst/aeffect.h"

namespace {

// The flags the plug-in declares: an instrument with an editor that can replace (0x111).
constexpr VstInt32 kExpectedFlags = effFlagsHasEditor | effFlagsCanReplacing | effFlagsIsSynth;

// Failed checks add up here and the run goes on, so one run can report several mismatches; main
// turns any count but 0 into exit code 1.
int failures = 0;

// Only ok decides; got and expected are just printed. Callers with a plain condition, such as a
// pointer that must not be null, pass 0 and 1 for the message.
void check(bool ok, const char* what, long long got, long long expected) {
    if (!ok) {
        std::printf("FAIL: %s: got %lld (0x%llx), expected %lld (0x%llx)\n", what, got,
                    static_cast<unsigned long long>(got), expected, static_cast<unsigned long long>(expected));
        ++failures;
    }
}

void checkEqual(const char* what, long long got, long long expected) { check(got == expected, what, got, expected); }

void checkFloat(const char* what, float got, float expected) {
    // Compares the bits, not the values: 0.0 and -0.0 count as different, and a NaN matches one
    // with the same bits.
    if (std::memcmp(&got, &expected, sizeof got) != 0) {
        std::printf("FAIL: %s: got %.9g, expected %.9g\n", what, static_cast<double>(got), static_cast<double>(expected));
        ++failures;
    }
}

void checkText(const char* what, const char* got, const char* expected) {
    if (std::strcmp(got, expected) != 0) {
        std::printf("FAIL: %s: got \"%s\", expected \"%s\"\n", what, got, expected);
        ++failures;
    }
}

// For failures after which the remaining steps cannot run. It prints failures + 1 because this
// failure was not added to the count. The error code printed tells something only when a Windows
// call has just failed.
[[noreturn]] void fatal(const char* what) {
    std::printf("FAIL: %s (GetLastError %lu)\n", what, GetLastError());
    std::printf("%d failure(s)\n", failures + 1);
    std::exit(1);
}

struct HostCall {
    AEffect* effect;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
};

std::vector<HostCall> hostCalls;
VstIntPtr versionAnswer = 2400;

VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float) {
    hostCalls.push_back({effect, opcode, index, value});
    // Everything but the version query gets 0, so a request for the time returns no structure and
    // the plug-in has to process its blocks without one.
    return opcode == audioMasterVersion ? versionAnswer : 0;
}

// Counts over the whole log since it was last cleared. To learn what one step caused, callers take
// the count before and after it and compare the difference.
int countCalls(VstInt32 opcode, VstIntPtr value) {
    int n = 0;
    for (const HostCall& c : hostCalls) n += (c.opcode == opcode && c.value == value) ? 1 : 0;
    return n;
}

std::wstring windowsPath(const wchar_t* path) {
    std::wstring p(path);
    // Wine by default maps drive Z: to the Unix root, so /tmp/a.dll becomes Z:\tmp\a.dll. A path
    // with a drive letter only has its slashes turned.
    if (!p.empty() && p[0] == L'/') p = L"Z:" + p;
    for (wchar_t& ch : p)
        if (ch == L'/') ch = L'\\';
    return p;
}

// FARPROC goes through the generic function pointer type, which any function pointer converts to.
VstPluginMainProc entryPoint(HMODULE module, const char* name) {
    return reinterpret_cast<VstPluginMainProc>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

VstIntPtr dispatch(AEffect* e, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                   float opt = 0.0f) {
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

void checkStringRequest(AEffect* e, VstInt32 opcode, const char* what, const char* expected) {
    char text[256];
    // The filler shows up in the comparison if the plug-in answers 1 without writing a text, or
    // leaves out the terminating null. The null in the last byte keeps strcmp inside the array in
    // that case.
    std::memset(text, 0x55, sizeof text);
    text[sizeof text - 1] = '\0';
    VstIntPtr answer = dispatch(e, opcode, 0, 0, text);
    checkEqual(what, answer, 1);
    checkText(what, text, expected);
}

// Two channels of distinct values, so a swapped, silent or accumulating copy shows.
void fillInputs(std::vector<float>& left, std::vector<float>& right) {
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Left swings within 0.8 of zero, while right climbs by 0.001 a frame, from -0.25 to about
        // 0.261 at frame 511. Frame 0 has 0 on the left and -0.25 on the right, so even a block of
        // one frame tells the channels apart.
        left[i] = std::sin(0.01f * static_cast<float>(i)) * 0.8f;
        right[i] = -0.25f + 0.001f * static_cast<float>(i);
    }
}

// Outputs start as 7.0 so that an output left alone, or added to, differs from the input;
// inPlace passes the input buffers as the outputs, which hosts may do.
void checkPassThrough(AEffect* e, AEffectProcessProc proc, const char* what, VstInt32 frames, bool inPlace = false) {
    std::vector<float> inL(frames), inR(frames), outL(frames, 7.0f), outR(frames, 7.0f);
    fillInputs(inL, inR);
    // Kept as copies, because a block processed in place writes over the inputs it would otherwise
    // be compared with.
    std::vector<float> wantL = inL, wantR = inR;
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    int before = countCalls(audioMasterGetTime, 0x600);
    proc(e, inputs, inPlace ? inputs : outputs, frames);
    // In place, the results lie in the input buffers and outL and outR are never handed over, so
    // reading those would find only 7.0.
    const std::vector<float>& gotL = inPlace ? inL : outL;
    const std::vector<float>& gotR = inPlace ? inR : outR;
    int wrong = 0;
    for (VstInt32 i = 0; i < frames; ++i)
        wrong += (std::memcmp(&gotL[i], &wantL[i], sizeof(float)) != 0 || std::memcmp(&gotR[i], &wantR[i], sizeof(float)) != 0);
    checkEqual((std::string(what) + ": frames whose output differs from the input").c_str(), wrong, 0);
    checkEqual((std::string(what) + ": time requests (audioMasterGetTime 0x600) in the block").c_str(),
               countCalls(audioMasterGetTime, 0x600) - before, 1);
}

}  // namespace

int main() {
    // the wide command line, so that a folder outside the ANSI code page loads too
    const std::vector<std::wstring> arguments = murik::test::wideArguments();
    // The program's own name is counted, so 2 means exactly one path. A command line that could
    // not be split gives an empty list and ends here too.
    if (arguments.size() != 2) {
        std::printf("usage: dll_load_test.exe PATH\\TO\\Murik_RE_Converter.dll\n");
        return 2;
    }
    HMODULE module = LoadLibraryW(windowsPath(arguments[1].c_str()).c_str());
    if (module == nullptr) fatal("LoadLibraryW of the DLL given");

    VstPluginMainProc pluginMain = entryPoint(module, "VSTPluginMain");
    VstPluginMainProc legacyMain = entryPoint(module, "main");
    if (pluginMain == nullptr) fatal("GetProcAddress(\"VSTPluginMain\")");
    if (legacyMain == nullptr) fatal("GetProcAddress(\"main\")");
    check(pluginMain == legacyMain, "\"main\" and \"VSTPluginMain\" are one routine", reinterpret_cast<long long>(legacyMain),
          reinterpret_cast<long long>(pluginMain));

    // A host that answers 0 to the version query gets no instance.
    versionAnswer = 0;
    AEffect* none = pluginMain(hostCallback);
    checkEqual("entry with a host answering version 0 returns null", reinterpret_cast<long long>(none), 0);
    // The one call allowed is the version query: after an answer of 0 the entry has to give up
    // without asking anything else.
    checkEqual("host calls made for a host answering version 0", static_cast<long long>(hostCalls.size()), 1);
    versionAnswer = 2400;
    // Without this, hostCalls[0] below would still be the call made by the refused attempt.
    hostCalls.clear();

    // The refusal above went through "VSTPluginMain" and the instance comes from "main", so both
    // exported names are used.
    AEffect* e = legacyMain(hostCallback);
    if (e == nullptr) fatal("the entry returned no AEffect to a host answering version 2400");
    if (hostCalls.empty()) fatal("the entry did not call the host");
    checkEqual("first host call is audioMasterVersion", hostCalls[0].opcode, audioMasterVersion);
    checkEqual("audioMasterVersion is asked with a null effect", reinterpret_cast<long long>(hostCalls[0].effect), 0);

    checkEqual("magic", e->magic, kEffectMagic);
    // The four characters are the bytes from the highest down: 0x4D is M, 0x75 is u, 0x52 is R and
    // 0x56 is V.
    checkEqual("uniqueID 'MuRV'", e->uniqueID, 0x4D755256);
    checkEqual("version", e->version, 1);
    checkEqual("numPrograms", e->numPrograms, 1);
    checkEqual("numParams", e->numParams, 1024);
    checkEqual("numInputs", e->numInputs, 2);
    checkEqual("numOutputs", e->numOutputs, 2);
    checkEqual("flags", e->flags, kExpectedFlags);
    checkEqual("initialDelay", e->initialDelay, 0);
    check(e->object != nullptr, "object is set", 0, 1);
    // Everything below calls through these pointers, so a null one ends the run with a message
    // instead of a crash.
    if (e->dispatcher == nullptr || e->processReplacing == nullptr || e->process == nullptr ||
        e->setParameter == nullptr || e->getParameter == nullptr)
        fatal("an AEffect entry routine is null");

    checkEqual("effOpen", dispatch(e, effOpen), 0);
    checkStringRequest(e, effGetVendorString, "effGetVendorString", "Tolvane");
    checkStringRequest(e, effGetEffectName, "effGetEffectName", "Murik_RE_VST_Converter");
    checkStringRequest(e, effGetProductString, "effGetProductString", "Murik_RE_VST_Converter");
    checkEqual("effGetVendorVersion", dispatch(e, effGetVendorVersion), 67074);
    checkEqual("effGetVstVersion", dispatch(e, effGetVstVersion), 2400);
    checkEqual("effGetPlugCategory", dispatch(e, effGetPlugCategory), kPlugCategSynth);
    // Arrays rather than literals, because dispatch takes a void* and a string literal is const,
    // so it would not convert.
    char midiEvent[] = "receiveVstMidiEvent";
    char events[] = "receiveVstEvents";
    char timeInfo[] = "receiveVstTimeInfo";
    char other[] = "sendVstMidiEvent";
    checkEqual("effCanDo receiveVstMidiEvent", dispatch(e, effCanDo, 0, 0, midiEvent), 1);
    checkEqual("effCanDo receiveVstEvents", dispatch(e, effCanDo, 0, 0, events), 1);
    checkEqual("effCanDo receiveVstTimeInfo", dispatch(e, effCanDo, 0, 0, timeInfo), 1);
    checkEqual("effCanDo sendVstMidiEvent", dispatch(e, effCanDo, 0, 0, other), 0);

    e->setParameter(e, 100, 0.375f);
    // 0.375 is 3/8, which a float holds exactly, so the parameter has to come back bit for bit.
    checkFloat("getParameter(100) after setParameter(100, 0.375)", e->getParameter(e, 100), 0.375f);

    // Sample rate and block size are given before effMainsChanged turns processing on, the order
    // VST 2 hosts keep. The 512 is also the longest block sent below.
    dispatch(e, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    dispatch(e, effSetBlockSize, 0, 512);
    int wantMidi = countCalls(audioMasterWantMidi, 1);
    dispatch(e, effMainsChanged, 0, 1);
    checkEqual("resume asks for MIDI (audioMasterWantMidi 1)", countCalls(audioMasterWantMidi, 1) - wantMidi, 1);

    checkPassThrough(e, e->processReplacing, "processReplacing copies inputs to outputs (512 frames)", 512);
    checkPassThrough(e, e->processReplacing, "processReplacing copies inputs to outputs (1 frame)", 1);
    checkPassThrough(e, e->processReplacing, "processReplacing in place (256 frames)", 256, true);
    // In VST 2 the older process call traditionally adds to what the outputs hold. Here it has to
    // replace it: adding to the initial 7.0 would make the frames differ from the input.
    checkPassThrough(e, e->process, "process replaces outputs with inputs (300 frames)", 300);

    // The order matters: processing is turned off, then the instance is closed, then the library
    // is unloaded. After effClose the effect may no longer be used, and the DLL's code has to stay
    // loaded until that call has returned.
    dispatch(e, effMainsChanged, 0, 0);
    checkEqual("effClose", dispatch(e, effClose), 1);
    check(FreeLibrary(module) != 0, "FreeLibrary", 0, 1);

    if (failures != 0) {
        std::printf("%d failure(s)\n", failures);
        return 1;
    }
    std::printf("dll_load_test: all checks passed\n");
    return 0;
}
