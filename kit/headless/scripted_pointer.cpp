/*
 * Plays back a list of pointer samples; polling leaves the place in the list alone, and wait moves
 * it on.
 */
#include "kit/headless/scripted_pointer.h"

#include <utility>

namespace murik::kit {

void ScriptedPointer::script(std::vector<PointerSample> samples) {
    samples_ = std::move(samples);
    next_ = 0;
}

const PointerSample* ScriptedPointer::current() const { return next_ < samples_.size() ? &samples_[next_] : nullptr; }

bool ScriptedPointer::leftButtonDown() { return current() != nullptr && current()->leftDown; }

CPoint ScriptedPointer::position() {
    if (current() != nullptr) return current()->position;
    // Past the end the pointer rests at the last sample's position.
    return samples_.empty() ? CPoint{} : samples_.back().position;
}

void ScriptedPointer::wait(std::uint32_t milliseconds) {
    clock_ += milliseconds;
    ++next_;
}

}  // namespace murik::kit
