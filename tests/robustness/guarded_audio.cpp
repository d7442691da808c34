/*
 * Surrounds four sample buffers with guard zones, hands out pointers to the frames between them,
 * and later compares guards and frames with the values they must hold, so a stray write shows up
 * as a mismatch.
 */
#include "guarded_audio.h"

#include <algorithm>
#include <cstddef>

namespace murik::robustness {

GuardedStereo::GuardedStereo(int room) : room_(room) {
    for (int storage = 0; storage < 4; ++storage)
        storage_[storage].assign(static_cast<std::size_t>(room + 2 * kGuard), guardSample(storage));
    for (int channel = 0; channel < 2; ++channel) {
        // Storages 0 and 1 back the inputs, 2 and 3 the outputs; frame -1 or frame `room` still
        // lands inside the allocation, on a guard.
        inputs[channel] = storage_[channel].data() + kGuard;
        outputs[channel] = storage_[2 + channel].data() + kGuard;
        for (int frame = 0; frame < room; ++frame) inputs[channel][frame] = inputSample(channel, frame);
    }
    markOutputs();
}

void GuardedStereo::markOutputs() {
    for (int channel = 0; channel < 2; ++channel) {
        for (int frame = 0; frame < room_; ++frame)
            outputs[channel][frame] = inPlace_ ? inputSample(channel, frame) : kMark;
    }
}

void GuardedStereo::useInPlace() {
    inPlace_ = true;
    for (int channel = 0; channel < 2; ++channel) inputs[channel] = outputs[channel];
    // Needs inPlace_ already set, or the shared buffers would get the mark instead of input
    // samples.
    markOutputs();
}

bool GuardedStereo::passedThrough(int frames) const {
    for (int storage = 0; storage < 4; ++storage) {
        const std::vector<float>& samples = storage_[storage];
        const auto isGuard = [storage](float sample) { return sample == guardSample(storage); };
        if (!std::all_of(samples.begin(), samples.begin() + kGuard, isGuard) ||
            !std::all_of(samples.end() - kGuard, samples.end(), isGuard))
            return false;
    }
    for (int channel = 0; channel < 2; ++channel) {
        for (int frame = 0; frame < room_; ++frame) {
            // Not in place, with frames 7, outputs[1][6] must be 200006 and outputs[1][7] still
            // -777.25; a zero or negative count expects the mark throughout.
            const float expected = frame < frames || inPlace_ ? inputSample(channel, frame) : kMark;
            if (outputs[channel][frame] != expected) return false;
            if (inputs[channel][frame] != inputSample(channel, frame)) return false;
        }
    }
    return true;
}

}  // namespace murik::robustness
