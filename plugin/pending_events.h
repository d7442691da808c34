#pragma once
// The MIDI events a host sent, held until their frame offset runs out and then dropped.
//
// The effect is that of a scan of all entries in every frame while any event is pending: an
// entry's deltaFrames goes down by one per frame and the entry falls due when it reaches 0.
// Instead of counting down every entry, each entry keeps the frame number at which its count
// reaches 0, so a block without a falling-due entry costs one comparison.

#include <array>
#include <cstdint>

#include "vst/aeffect.h"

namespace murik {

class PendingEvents {
public:
    static constexpr int kCapacity = 250;
    static constexpr VstInt32 kFree = -99;  // the deltaFrames of a free entry

    PendingEvents();

    // Copies a MIDI event into the lowest free entry with reserved1 set to 99; false when no
    // entry is free or kCapacity events are pending already.
    bool store(const VstMidiEvent& event);

    // How many of the next `limit` frames pass before one in which an entry falls due; they
    // are counted as passed.
    int quietFrames(int limit);
    // Passes the frame that quietFrames stopped before and frees the entries falling due in it.
    // Answers how many fell due.
    int fallDue();

    // Stored events that have not fallen due, 0 to kCapacity.
    int count() const { return count_; }
    // Entry 0 to kCapacity - 1 as the host's event was stored, with its deltaFrames as it
    // stands now: kFree when free, negative forever when stored negative.
    VstMidiEvent entry(int index) const;

private:
    static constexpr std::int64_t kNever = INT64_MAX;

    int lowestFree() const;
    void release(int index);
    void delayAfter(int index);
    std::int64_t earliestTarget() const;

    std::array<VstMidiEvent, kCapacity> events_{};
    // The frame number at which an entry's deltaFrames reaches 0; kNever for entries that
    // never fall due.
    std::array<std::int64_t, kCapacity> targets_{};
    std::int64_t earliest_ = kNever;  // the lowest of targets_
    std::int64_t clock_ = 0;          // frames passed while events were pending
    int count_ = 0;
};

}  // namespace murik
