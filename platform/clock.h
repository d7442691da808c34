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
    int utcOffsetMinutes = 0;  // local time minus UTC: 60 in Berlin in winter, -300 in New York
};

// Now, in the machine's local time zone, with its offset from UTC.
LocalTime localTimeNow();

}  // namespace murik::platform
