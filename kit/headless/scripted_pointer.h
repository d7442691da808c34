#pragma once
// A pointer for tests: each poll reads the current sample, each wait moves to the next one and
// advances the clock. Past the last sample the button is up.

#include <cstddef>
#include <vector>

#include "kit/pointer_input.h"

namespace murik::kit {

struct PointerSample {
    bool leftDown = true;
    CPoint position;
};

class ScriptedPointer final : public PointerInput {
public:
    void script(std::vector<PointerSample> samples);

    bool leftButtonDown() override;
    CPoint position() override;
    void wait(std::uint32_t milliseconds) override;
    std::uint32_t milliseconds() override { return clock_; }

    // How many waits the press loop has made since the script was set.
    std::size_t waits() const { return next_; }

private:
    const PointerSample* current() const;

    std::vector<PointerSample> samples_;
    std::size_t next_ = 0;
    std::uint32_t clock_ = 0;
};

}  // namespace murik::kit
