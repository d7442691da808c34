/*
 * Builds what a host hands to a plug-in and reads back what one audio block did. EventList keeps
 * events by value and lays out the pointer list when it is sent; StereoBuffers puts four channels
 * between guard zones and marks uncopied output with NaN. timeRequestsDuring joins the two sides:
 * its probe counts the copied frames whenever the recording host is called, so a request can be
 * placed at a frame.
 */
#include "recorded_plugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>

namespace murik::test {

void EventList::add(const VstMidiEvent& event) {
    midi_.push_back(event);
    isSysex_.push_back(false);
}

void EventList::addSysex(VstInt32 deltaFrames) {
    VstMidiSysexEvent event{};
    event.type = kVstSysExType;
    event.byteSize = sizeof event;
    event.deltaFrames = deltaFrames;
    sysex_.push_back(event);
    isSysex_.push_back(true);
}

// Pointers are rebuilt on each call because adding an event can move the vectors. A list of MIDI,
// sysex, MIDI walks isSysex_ as false, true, false and points at midi_[0], sysex_[0], midi_[1].
// The result holds until the list is changed or destroyed.
VstEvents* EventList::events() {
    order_.clear();
    std::size_t midi = 0;
    std::size_t sysex = 0;
    for (const bool isSysex : isSysex_)
        order_.push_back(isSysex ? reinterpret_cast<VstEvent*>(&sysex_[sysex++])
                                 : reinterpret_cast<VstEvent*>(&midi_[midi++]));
    // The header's two words, then one pointer per event.
    storage_.assign(2 + order_.size(), 0);
    auto* list = reinterpret_cast<VstEvents*>(storage_.data());
    list->numEvents = static_cast<VstInt32>(order_.size());
    VstEvent** pointers = list->events;
    for (std::size_t index = 0; index < order_.size(); ++index) pointers[index] = order_[index];
    return list;
}

VstMidiEvent noteOn(VstInt32 deltaFrames, char note) {
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof event;
    event.deltaFrames = deltaFrames;
    event.midiData[0] = static_cast<char>(0x90);
    event.midiData[1] = note;
    event.midiData[2] = 100;
    return event;
}

// Storages 0 and 1 are inputs, 2 and 3 outputs. Frame 0 holds 1 and -1, frame 1 holds 2 and -2, so
// swapped channels show.
StereoBuffers::StereoBuffers(int frames) : frames_(frames) {
    for (int storage = 0; storage < 4; ++storage)
        storage_[storage].assign(static_cast<std::size_t>(frames + 2 * kGuard), guardValue(storage));
    for (int index = 0; index < 2; ++index) {
        inputs[index] = storage_[index].data() + kGuard;
        outputs[index] = storage_[2 + index].data() + kGuard;
    }
    for (int frame = 0; frame < frames; ++frame) {
        inputs[0][frame] = static_cast<float>(frame + 1);
        inputs[1][frame] = -static_cast<float>(frame + 1);
    }
    clearOutputs();
}

// NaN equals nothing, so an output frame that wasn't written can't count as copied.
void StereoBuffers::clearOutputs() {
    for (float* samples : outputs) std::fill(samples, samples + frames_, std::numeric_limits<float>::quiet_NaN());
}

int StereoBuffers::framesCopied() const {
    int frame = 0;
    while (frame < frames_ && outputs[0][frame] == inputs[0][frame] && outputs[1][frame] == inputs[1][frame])
        ++frame;
    return frame;
}

std::vector<float> StereoBuffers::input(int channel) const { return this->channel(inputs[channel]); }

std::vector<float> StereoBuffers::output(int channel) const { return this->channel(outputs[channel]); }

std::vector<float> StereoBuffers::channel(const float* samples) const { return {samples, samples + frames_}; }

bool StereoBuffers::guardsIntact() const {
    for (int storage = 0; storage < 4; ++storage) {
        const std::vector<float>& samples = storage_[storage];
        const auto guard = [storage](float sample) { return sample == guardValue(storage); };
        if (!std::all_of(samples.begin(), samples.begin() + kGuard, guard) ||
            !std::all_of(samples.end() - kGuard, samples.end(), guard))
            return false;
    }
    return true;
}

VstIntPtr send(RecordedPlugin& hosted, EventList& list) { return hosted.dispatch(effProcessEvents, 0, 0, list.events()); }

void sendOne(RecordedPlugin& hosted, const VstMidiEvent& event) {
    // The list lives just for this call, so events a test reads later come from the plug-in's own
    // copies.
    EventList list;
    list.add(event);
    send(hosted, list);
}

std::vector<int> timeRequestsDuring(RecordedPlugin& hosted, StereoBuffers& buffers, int frames) {
    hosted.host.calls.clear();
    buffers.clearOutputs();
    hosted.host.progressProbe = [&buffers] { return buffers.framesCopied(); };
    hosted.effect->processReplacing(hosted.effect, buffers.inputs, buffers.outputs, frames);
    // The probe refers to buffers, which may be gone by the time of a later host call.
    hosted.host.progressProbe = nullptr;
    EXPECT_TRUE(buffers.guardsIntact());
    std::vector<int> progress;
    for (const HostCall& call : hosted.host.calls) {
        EXPECT_EQ(call.opcode, audioMasterGetTime);
        EXPECT_EQ(call.value, 0x600);
        EXPECT_EQ(call.effect, hosted.effect);
        progress.push_back(call.progress);
    }
    return progress;
}

}  // namespace murik::test
