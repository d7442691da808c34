#pragma once
// The plug-in hosted by a host that records what it hears, and what a host sends it: event
// lists, audio buffers with guard zones, one block's time requests.

#include <map>
#include <string>
#include <vector>

#include "platform/scripted/scripted_platform.h"
#include "plugin/a_plugin.h"
#include "recording_host.h"
#include "tests/support/hosted_plugin.h"
#include "vst/aeffect.h"

namespace murik::test {

// Set by the build: the plug-in has an editor where the system has a window backend for it.
inline constexpr bool kPluginHasEditor = MURIK_PLUGIN_HAS_EDITOR;

// Holds the recording host, so that it is there before the plug-in it hears is created.
struct WithRecordingHost {
    RecordingHost host;
};

// The hosted plug-in with a host that records every call and answers from its table.
class RecordedPlugin : public WithRecordingHost, public HostedPlugin {
public:
    // A test may fill settings through the constructor's argument first.
    explicit RecordedPlugin(const std::map<std::string, std::string>& settings = {})
        : HostedPlugin(RecordingHost::callback(), settings) {}
};

// A host's event list: a VstEvents with room for every pointer, and the events it points at.
class EventList {
public:
    void add(const VstMidiEvent& event);
    void addSysex(VstInt32 deltaFrames);
    VstEvents* events();

private:
    std::vector<VstMidiEvent> midi_;
    std::vector<VstMidiSysexEvent> sysex_;
    std::vector<VstEvent*> order_;  // filled when events() is asked for
    std::vector<bool> isSysex_;
    std::vector<VstIntPtr> storage_;
};

VstMidiEvent noteOn(VstInt32 deltaFrames, char note = 60);

// Two channels of input holding distinct non-zero samples and two of output, each with a
// guard zone on both sides that nothing may touch.
class StereoBuffers {
public:
    explicit StereoBuffers(int frames);
    void clearOutputs();
    // Output frames, from the start, that already equal their input.
    int framesCopied() const;
    std::vector<float> input(int channel) const;
    std::vector<float> output(int channel) const;
    bool guardsIntact() const;

    float* inputs[2];
    float* outputs[2];

private:
    static constexpr int kGuard = 16;
    // Each channel's guard holds its own value, so a copy between guards shows too.
    static float guardValue(int storage) { return 12345.0f + static_cast<float>(storage); }

    std::vector<float> channel(const float* samples) const;

    int frames_;
    std::vector<float> storage_[4];
};

VstIntPtr send(RecordedPlugin& hosted, EventList& list);
void sendOne(RecordedPlugin& hosted, const VstMidiEvent& event);

// Runs one block through processReplacing and answers, per time request it made, how many
// frames had been copied when the request came. Every call of the block must be a time request.
std::vector<int> timeRequestsDuring(RecordedPlugin& hosted, StereoBuffers& buffers, int frames);

}  // namespace murik::test
