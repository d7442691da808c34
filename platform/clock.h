#pragma once
// The wall clock, as the person at the machine reads it.

namespace murik::platform {

struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Now, in the machine's local time zone.
LocalTime localTimeNow();

}  // namespace murik::platform
