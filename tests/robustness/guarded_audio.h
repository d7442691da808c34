#pragma once
// Two input and two output channels inside guard zones: inputs hold distinct samples, outputs a
// mark, and everything outside the frames a block may touch is checked afterwards.

#include <vector>

namespace murik::robustness {

class GuardedStereo {
public:
    // room: frames per channel that exist; a block may be told fewer, or a nonsense count.
    explicit GuardedStereo(int room);

    // Outputs back to the mark, so the next block shows what it wrote; in place, back to the
    // input samples a host would put there.
    void markOutputs();
    // The first `frames` output frames equal their inputs and nothing else of all four
    // channels or their guards changed.
    bool passedThrough(int frames) const;
    // From now on each input channel is its output channel, as hosts may pass them.
    void useInPlace();

    float* inputs[2];
    float* outputs[2];

private:
    static constexpr int kGuard = 1024;
    static constexpr float kMark = -777.25f;
    static float inputSample(int channel, int frame) { return static_cast<float>((channel + 1) * 100000 + frame); }
    static float guardSample(int storage) { return 4242.0f + static_cast<float>(storage); }

    int room_;
    bool inPlace_ = false;
    std::vector<float> storage_[4];
};

}  // namespace murik::robustness
