#pragma once
// The button and modifier bits of a mouse press.

namespace murik::kit {

enum MouseButtons : int {
    kLButton = 1 << 0,
    kMButton = 1 << 1,
    kRButton = 1 << 2,
    kShift = 1 << 3,
    kControl = 1 << 4,
    kAlt = 1 << 5,
};

inline constexpr int kModifierKeys = kShift | kControl | kAlt;

}  // namespace murik::kit
