/*
 * Holds a fixed table of malformed events and turns such rows into the raw memory a plug-in reads.
 * Each row added becomes a junk-filled block with three header fields set, plus a flag saying
 * whether the list shows it as a null pointer. The pointer list itself is built only on request,
 * from the blocks as they lie at that moment.
 */
#include "junk_events.h"

#include <cstring>
#include <limits>

namespace murik::robustness {
namespace {

// The size an honest sender gives: a 32-byte MIDI event yields 24.
constexpr VstInt32 kMidiSize = sizeof(VstMidiEvent) - 8;  // byteSize counts what follows the first two fields
constexpr VstInt32 kMin = std::numeric_limits<VstInt32>::min();
constexpr VstInt32 kMax = std::numeric_limits<VstInt32>::max();

}  // namespace

const std::vector<JunkEvent>& junkEvents() {
    static const std::vector<JunkEvent> table{
        // what                         type           byteSize   deltaFrames
        {"type 0", 0, kMidiSize, 0},
        {"audio type 2", 2, kMidiSize, 1},
        {"video type 3", 3, kMidiSize, 2},
        {"parameter type 4", 4, kMidiSize, 3},
        {"trigger type 5", 5, kMidiSize, 4},
        {"system exclusive", kVstSysExType, sizeof(VstMidiSysexEvent) - 8, 0},
        {"type 7", 7, kMidiSize, 0},
        {"type -1", -1, kMidiSize, 0},
        {"type minimum", kMin, kMidiSize, 0},
        {"type maximum", kMax, kMidiSize, 0},
        {"MIDI byte size 0", kVstMidiType, 0, 5},
        {"MIDI byte size -1", kVstMidiType, -1, 6},
        {"MIDI byte size 1", kVstMidiType, 1, 7},
        {"MIDI byte size 33", kVstMidiType, 33, 8},
        {"MIDI byte size maximum", kVstMidiType, kMax, 9},
        {"MIDI byte size minimum", kVstMidiType, kMin, 10},
        {"MIDI offset 0", kVstMidiType, kMidiSize, 0},
        {"MIDI offset 1", kVstMidiType, kMidiSize, 1},
        {"MIDI offset 4095", kVstMidiType, kMidiSize, 4095},
        {"MIDI offset 4097", kVstMidiType, kMidiSize, 4097},
        {"MIDI offset -1", kVstMidiType, kMidiSize, -1},
        {"MIDI offset -98", kVstMidiType, kMidiSize, -98},
        {"MIDI offset of the free mark", kVstMidiType, kMidiSize, -99},
        {"MIDI offset -100", kVstMidiType, kMidiSize, -100},
        {"MIDI offset minimum", kVstMidiType, kMidiSize, kMin},
        {"MIDI offset maximum", kVstMidiType, kMidiSize, kMax},
        {"MIDI offset 2^30", kVstMidiType, kMidiSize, 1 << 30},
        {"null pointer", kVstMidiType, kMidiSize, 0, true},
    };
    return table;
}

EventList::EventList(const std::vector<JunkEvent>& events) {
    for (const JunkEvent& event : events) add(event);
}

// The header is copied out of the junk, changed and copied back, so fields of VstEvent that are
// not named here keep their 0xA5 bytes.
void EventList::add(const JunkEvent& event) {
    Storage storage;
    std::memset(storage.bytes, 0xA5, sizeof storage.bytes);  // flags, MIDI bytes, sysex pointer: all junk
    VstEvent head;
    std::memcpy(&head, storage.bytes, sizeof head);
    head.type = event.type;
    head.byteSize = event.byteSize;
    head.deltaFrames = event.deltaFrames;
    std::memcpy(storage.bytes, &head, sizeof head);
    events_.push_back(storage);
    // Grows in step with events_, so one index serves both; a null row still takes up a block.
    null_.push_back(event.null);
}

// Rebuilt on every call, because adding an event can move the blocks and leave earlier pointers
// dangling. Two events need four words: two for the header, two for the pointers.
VstEvents* EventList::events() {
    // The header's two words, then one pointer per event.
    list_.assign(2 + events_.size(), 0);
    auto* list = reinterpret_cast<VstEvents*>(list_.data());
    list->numEvents = static_cast<VstInt32>(events_.size());
    VstEvent** pointers = list->events;
    for (std::size_t index = 0; index < events_.size(); ++index)
        pointers[index] = null_[index] ? nullptr : reinterpret_cast<VstEvent*>(events_[index].bytes);
    return list;
}

}  // namespace murik::robustness
