/*
 * Copies a run of frames in two channels, with one memcpy per channel where the buffers cannot
 * disturb each other and frame by frame where they might. The check looks only at the frames of
 * this run.
 */
#include "plugin/stereo_copy.h"

#include <cstdint>
#include <cstring>

namespace murik {
namespace {

// The ranges are half open, so buffers that merely touch do not overlap: 4 frames at address 100
// end at 116, where the next may begin.
bool overlap(const float* a, const float* b, std::size_t frames) {
    const auto first = reinterpret_cast<std::uintptr_t>(a);
    const auto second = reinterpret_cast<std::uintptr_t>(b);
    const std::uintptr_t bytes = frames * sizeof(float);
    return first < second + bytes && second < first + bytes;
}

bool sameOrApart(const float* a, const float* b, std::size_t frames) { return a == b || !overlap(a, b, frames); }

// Channel by channel gives the frame-by-frame result unless a write of one channel lands on
// samples still to be read or written by the other.
bool channelsIndependent(const float* in0, const float* in1, const float* out0, const float* out1,
                         std::size_t frames) {
    // An output may be its own input, but not the other channel's: with out0 equal to in1, copying
    // the left channel first would destroy the right one before it is read.
    return sameOrApart(out0, in0, frames) && sameOrApart(out1, in1, frames) && sameOrApart(out0, out1, frames) &&
           !overlap(out0, in1, frames) && !overlap(out1, in0, frames);
}

void copyChannel(const float* in, float* out, std::size_t frames) {
    // memcpy must not be given overlapping ranges; identical buffers already hold the result.
    if (in != out) std::memcpy(out, in, frames * sizeof(float));
}

void copyFrameByFrame(const float* in0, const float* in1, float* out0, float* out1, std::size_t frames) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const float left = in0[frame];
        const float right = in1[frame];
        out0[frame] = left;
        out1[frame] = right;
    }
}

}  // namespace

void copyStereo(float* const* inputs, float* const* outputs, int from, int to) {
    // Also keeps a negative difference from turning into a huge unsigned count.
    if (to <= from) return;
    const auto frames = static_cast<std::size_t>(to - from);
    const float* in0 = inputs[0] + from;
    const float* in1 = inputs[1] + from;
    float* out0 = outputs[0] + from;
    float* out1 = outputs[1] + from;
    if (channelsIndependent(in0, in1, out0, out1, frames)) {
        copyChannel(in0, out0, frames);
        copyChannel(in1, out1, frames);
    } else {
        copyFrameByFrame(in0, in1, out0, out1, frames);
    }
}

}  // namespace murik
