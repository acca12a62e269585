#pragma once
// Wall time and monotonic time. The app follows the system clock; tests switch to a
// virtual clock that starts at a fixed date and moves only through RunLoop::advance().
#include "platform/core/Types.h"

class Clock {
public:
    static Date now();          // seconds since 1970, wall time
    static double uptime();     // monotonic seconds since the clock started

    // Test clock: stands still at `start` until the main run loop advances it.
    static void useVirtual(Date start);
    static void useSystem();
    static bool isVirtual();

    // Moves the virtual clock forward by `seconds` (used by the run loop only; no tasks run).
    static void moveVirtual(double seconds);
};
