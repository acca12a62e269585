#pragma once
// Wall time and monotonic time. The app follows the system clock; tests switch to a
// virtual clock that starts at a fixed date and moves only through RunLoop::advance().
#include "platform/core/Types.h"

class Clock {
public:
    static Date now();          // seconds since 1970, wall time
    static double uptime();     // monotonic seconds since the clock started

    // Test clock: stands still at `start` until the main run loop advances it. The run loop
    // keeps its schedule in uptime, so reset it (RunLoop::main().reset()) when switching.
    static void useVirtual(Date start);
    static void useSystem();
    static bool isVirtual();

    // Moves the virtual clock forward by `seconds` (used by the run loop only; no tasks run).
    static void moveVirtual(double seconds);
    // Moves the virtual clock to the given uptime, never backwards (used by the run loop, so a
    // task due at uptime U sees exactly U rather than a sum with rounding in it).
    static void moveVirtualTo(double uptime);

    // The uptime a virtual clock starts at: a device that has been up for a while, so code
    // that treats 0 as "never happened" behaves as it does on a real device.
    static constexpr double kVirtualStartUptime = 10000.0;
};
