#pragma once
// What a control needs to follow a held mouse button: the backend polls the real pointer, tests
// script it.

#include <cstdint>

#include "kit/crect.h"

namespace murik::kit {

class PointerInput {
public:
    virtual ~PointerInput() = default;

    virtual bool leftButtonDown() = 0;
    // In frame coordinates.
    virtual CPoint position() = 0;
    // Lets time pass (and the system breathe) before the next poll.
    virtual void wait(std::uint32_t milliseconds) = 0;
    // A millisecond clock; it may wrap.
    virtual std::uint32_t milliseconds() = 0;
};

}  // namespace murik::kit
