#include "plugin/pending_events.h"

#include <algorithm>

namespace murik {

PendingEvents::PendingEvents() {
    for (VstMidiEvent& event : events_) event.deltaFrames = kFree;
    targets_.fill(kNever);
}

bool PendingEvents::store(const VstMidiEvent& event) {
    const int index = lowestFree();
    if (index < 0 || count_ == kCapacity) return false;
    ++count_;
    VstMidiEvent& stored = events_[static_cast<std::size_t>(index)];
    stored = event;
    stored.reserved1 = 99;
    // A stored kFree reads as a free entry and a negative offset never runs out; both still
    // count as pending.
    const std::int64_t target = event.deltaFrames >= 0 ? clock_ + event.deltaFrames : kNever;
    targets_[static_cast<std::size_t>(index)] = target;
    earliest_ = std::min(earliest_, target);
    return true;
}

int PendingEvents::quietFrames(int limit) {
    if (count_ == 0) return limit;  // no frame is scanned, so no count goes down
    // An entry whose count is already 0 falls due in the very next frame.
    const std::int64_t due = std::max(earliest_, clock_ + 1);
    const std::int64_t quiet = due - clock_ - 1;
    if (quiet >= limit) {
        clock_ += limit;
        return limit;
    }
    clock_ += quiet;
    return static_cast<int>(quiet);
}

int PendingEvents::fallDue() {
    ++clock_;
    int fallen = 0;
    for (int index = 0; index < kCapacity; ++index) {
        if (targets_[static_cast<std::size_t>(index)] > clock_) continue;
        if (count_ == 0) {
            // The count cannot go below 0: the frame's visit ends here, so the later entries
            // do not count down in this frame.
            delayAfter(index);
            break;
        }
        --count_;
        ++fallen;
        release(index);
    }
    earliest_ = earliestTarget();
    return fallen;
}

VstMidiEvent PendingEvents::entry(int index) const {
    VstMidiEvent event = events_[static_cast<std::size_t>(index)];
    const std::int64_t target = targets_[static_cast<std::size_t>(index)];
    if (target != kNever) event.deltaFrames = static_cast<VstInt32>(std::max<std::int64_t>(target - clock_, 0));
    return event;
}

int PendingEvents::lowestFree() const {
    for (int index = 0; index < kCapacity; ++index)
        if (events_[static_cast<std::size_t>(index)].deltaFrames == kFree) return index;
    return -1;
}

void PendingEvents::release(int index) {
    events_[static_cast<std::size_t>(index)].deltaFrames = kFree;
    targets_[static_cast<std::size_t>(index)] = kNever;
}

void PendingEvents::delayAfter(int index) {
    for (std::size_t later = static_cast<std::size_t>(index) + 1; later < targets_.size(); ++later)
        if (targets_[later] != kNever) ++targets_[later];
}

std::int64_t PendingEvents::earliestTarget() const { return *std::min_element(targets_.begin(), targets_.end()); }

}  // namespace murik
