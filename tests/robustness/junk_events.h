#pragma once
// Events a careless or hostile host sends: unknown types, odd byte sizes, offsets far outside
// any block, null pointers; and the list that carries them as a host lays it out.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "vst/aeffect.h"

namespace murik::robustness {

struct JunkEvent {
    const char* what;
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    bool null = false;  // the list holds a null pointer in this place

    // A MIDI event held with offset n >= 0 falls due in frame max(n, 1) of the blocks after it.
    bool fallsDueWithin(int frames) const {
        return !null && type == kVstMidiType && deltaFrames >= 0 && deltaFrames <= frames;
    }
};

// Names the event in test names and messages.
inline void PrintTo(const JunkEvent& event, std::ostream* out) { *out << event.what; }

// Every kind, each with a name for the test's message.
const std::vector<JunkEvent>& junkEvents();

// A VstEvents with room for all its pointers and the events, each in storage the size of the
// largest event structure, every byte not named set to junk.
class EventList {
public:
    EventList() = default;
    explicit EventList(const std::vector<JunkEvent>& events);
    void add(const JunkEvent& event);
    // The list as the host passes it to effProcessEvents; stays valid until the next add.
    VstEvents* events();

private:
    struct alignas(8) Storage {
        unsigned char bytes[sizeof(VstMidiSysexEvent)];
    };
    std::vector<Storage> events_;
    std::vector<bool> null_;
    std::vector<VstIntPtr> list_;
};

}  // namespace murik::robustness
